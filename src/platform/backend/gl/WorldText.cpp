/*
 * Gathers world texts as triangles and draws them with one call per font weight in use. Init comes
 * first; then each frame runs Begin, an Add for each text, and Draw. Begin empties the two vertex
 * lists, Add appends to one of them, and Draw leaves them filled, so skipping Begin would pile up
 * text from earlier frames. Add computes final world positions itself, which lets texts with
 * different transforms share a draw call.
 */
#include "platform/backend/gl/WorldText.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/backend/gl/GlslText.h"
#include "platform/backend/gl/RenderStats.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Transform.h"

namespace {
// Positions arrive in world space, so there is no model matrix, and they are passed on unchanged
// for measuring the fog distance.
constexpr auto kVertex = SABRE_GLSL(R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vUv = aUv;
    vColor = aColor;
    vWorld = aPosition;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)");
// The atlas's red channel is the glyph's coverage and scales only the alpha. Fog changes only the
// colour, so distant text takes on the fog's colour without becoming more transparent.
constexpr auto kFragment = SABRE_GLSL(R"(
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D uAtlas;
uniform vec3 uCamera;
uniform vec3 uFog;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
    float a = texture(uAtlas, vUv).r;
    float fog = smoothstep(uFogRange.x, uFogRange.y, distance(uCamera, vWorld));
    fragColor = vec4(mix(vColor.rgb, uFog, fog), vColor.a * a);
}
)");
uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

bool WorldText::Init() {
    // The attributes follow the order of the shader's locations 0, 1 and 2.
    MakeVertexArray(vao_, vbo_, sizeof(Vertex),
                    {{3, GL_FLOAT, 0},
                     {2, GL_FLOAT, offsetof(Vertex, u)},
                     {4, GL_UNSIGNED_BYTE, offsetof(Vertex, r), GL_TRUE}});
    return shader_.Build("world text", kVertex, kFragment, {});
}

void WorldText::Begin(Quaternion camera) {
    camera_ = camera;
    vertices_[0].clear();
    vertices_[1].clear();
}

void WorldText::Add(const TextMesh& t, const FontSet& fonts) {
    if (t.text.empty() || t.size <= 0 || t.color.a <= 0) return;
    const FontAtlas& font = fonts.Get(t.bold);
    if (!font.valid()) return;
    // Draw uses the bold atlas for list 1, and texture coordinates only suit the atlas they came
    // from, so bold text goes there only when the bold font is valid.
    std::vector<Vertex>& out = vertices_[t.bold && fonts.bold.valid() ? 1 : 0];
    std::u32string text = FontAtlas::Decode(t.text);
    // Lay out in pixels of a nominal size, then scale to world units.
    const float px = 64.0f;
    float unit = t.size / px;
    auto lines = font.Wrap(text, px, 0);
    if (t.maxWidth > 0.0f) {
        float widest = 0.0f;
        for (const auto& line : lines) widest = std::max(widest, line.width);
        // Text that is too wide is shrunk as a whole, not broken into more lines. At size 1 a line
        // of 256 pixels is 4 units wide; with maxWidth 2 the unit drops from 1/64 to 1/128. The
        // comparison can only hold for a positive widest, so the division is never by zero.
        if (widest * unit > t.maxWidth) unit = t.maxWidth / widest;
    }
    float lineHeight = font.lineHeight(px);
    // Centre the block; a capital's middle sits at the object's origin for one line.
    float capMiddle = font.ascent(px) * 0.36f;
    // Layout y grows downwards, so with three lines the first baseline lies one line height above
    // the middle one.
    float firstBaseline = capMiddle - (lines.size() - 1) * lineHeight * 0.5f;
    const Transform* tr = t.transform();
    Vector3 origin = tr->position() + Vector3::up() * t.rise, scale = tr->lossyScale();
    Quaternion rotation = t.faceCamera ? camera_ : tr->rotation();
    // Maps layout pixels to the world: y is negated because it grows downwards in the layout, and
    // scale is applied before rotation so that it acts along the text's own axes. The rise is
    // already in the origin, so neither affects it.
    auto place = [&](float x, float y) {
        return origin + rotation * Vector3::Scale(scale, Vector3{x * unit, -y * unit, 0});
    };
    // An outline is the glyphs drawn eight times around their place first, in its colour.
    const float ring = 3.0f;  // pixels of the nominal size
    int passes = t.outline.a > 0.0f ? 9 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        bool glyphs = pass == passes - 1;
        // The outline's alpha is multiplied by the text's, so both fade out together.
        Color c = glyphs ? t.color : t.outline.WithAlpha(t.outline.a * t.color.a);
        // The step is an eighth of a turn in radians: pass 0 shifts the glyphs by (3, 0) and pass
        // 2 by (0, 3).
        float angle = static_cast<float>(pass) * 0.785398f;
        float dx = glyphs ? 0.0f : std::cos(angle) * ring,
              dy = glyphs ? 0.0f : std::sin(angle) * ring;
        uint8_t r = Byte(c.r), g = Byte(c.g), b = Byte(c.b), a = Byte(c.a);
        for (size_t l = 0; l < lines.size(); ++l) {
            float x = -lines[l].width * 0.5f;
            float baseline = firstBaseline + l * lineHeight;
            for (size_t i = lines[l].begin; i < lines[l].end; ++i) {
                FontAtlas::Quad q;
                if (!font.GlyphQuad(text[i], px, x, baseline, q)) continue;
                Vector3 p00 = place(q.x0 + dx, q.y0 + dy), p10 = place(q.x1 + dx, q.y0 + dy);
                Vector3 p11 = place(q.x1 + dx, q.y1 + dy), p01 = place(q.x0 + dx, q.y1 + dy);
                Vertex v[4] = {{p00.x, p00.y, p00.z, q.s0, q.t0, r, g, b, a},
                               {p10.x, p10.y, p10.z, q.s1, q.t0, r, g, b, a},
                               {p11.x, p11.y, p11.z, q.s1, q.t1, r, g, b, a},
                               {p01.x, p01.y, p01.z, q.s0, q.t1, r, g, b, a}};
                // There is no index buffer, so each quad becomes two triangles that repeat corners
                // 0 and 2.
                out.insert(out.end(), {v[0], v[1], v[2], v[0], v[2], v[3]});
            }
        }
    }
}

void WorldText::Draw(const Mat4& viewProjection, Vector3 camera, const SceneLighting& l,
                     const FontSet& fonts) {
    if (!shader_.valid() || (vertices_[0].empty() && vertices_[1].empty())) return;
    fonts.Sync();
    shader_.Use();
    glUniformMatrix4fv(shader_.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m);
    glUniform3f(shader_.Uniform("uCamera"), camera.x, camera.y, camera.z);
    glUniform3f(shader_.Uniform("uFog"), l.fog.r, l.fog.g, l.fog.b);
    glUniform2f(shader_.Uniform("uFogRange"), l.fogStart, l.fogEnd);
    glUniform1i(shader_.Uniform("uAtlas"), 0);
    glEnable(GL_DEPTH_TEST);
    // Nearer objects still hide the text, but the text writes no depth, so the transparent parts
    // of its quads cannot block what is drawn later.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Negative offsets pull the text towards the viewer in depth, so it wins over a surface it
    // lies on.
    glPolygonOffset(-1.0f, -8.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    for (int f = 0; f < 2; ++f) {
        if (vertices_[f].empty()) continue;
        glBindTexture(GL_TEXTURE_2D, (f ? fonts.bold : fonts.regular).texture());
        // Both weights share this buffer; each upload replaces its contents just before the
        // matching draw.
        glBufferData(GL_ARRAY_BUFFER, vertices_[f].size() * sizeof(Vertex), vertices_[f].data(),
                     GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_[f].size()));
        RenderStats::Count(static_cast<int>(vertices_[f].size() / 3));
    }
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}
