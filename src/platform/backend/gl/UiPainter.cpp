/*
 * Collects a frame's UI as textured triangles on the CPU and draws them in one go. Begin empties
 * the lists; Image and Text turn their input into quads, which Quad appends to vertices_ while Use
 * groups neighbours of equal texture and clip into batches_; End uploads the vertices and draws
 * the batches in the order they were made. That order is the only layering, so later calls cover
 * earlier ones. Clip rectangles pushed before a call apply to its quads, and one shader serves
 * pictures, glyphs and partial fills.
 */
#include "platform/backend/gl/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/backend/gl/GlMath.h"
#include "platform/backend/gl/GlslText.h"
#include "platform/backend/gl/RenderStats.h"
#include "platform/render/Picture.h"

namespace {
// Positions arrive already transformed by Quad, so only the projection from pixels is left to do
// here. The fill values are equal on all corners of a quad and so reach the fragments unchanged;
// aLocal runs across the picture.
constexpr auto kVertex = SABRE_GLSL(R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aFill;
layout(location = 4) in vec2 aLocal;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
out vec4 vFill;
out vec2 vLocal;
void main() {
    vUv = aUv;
    // Premultiplied colour: textures are premultiplied too.
    vColor = vec4(aColor.rgb * aColor.a, aColor.a);
    vFill = aFill;
    vLocal = aLocal;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)");
// vFill holds the kind, the packed method and origin, the amount and the direction. A packed 14
// unpacks to method 3 (14 / 4, rounded down) and origin 2. Each method turns the place in the
// picture into t from 0 to 1 and drops what lies beyond the amount: a clockwise radial fill of
// 0.25 from the top keeps the upper right quarter. Kind 0 multiplies the texture's colour, kind 1
// uses its red channel as coverage.
constexpr auto kFragment = SABRE_GLSL(R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vFill;
in vec2 vLocal;
uniform sampler2D uTexture;
out vec4 fragColor;
const float TAU = 6.2831853;
void main() {
    float kind = vFill.x;
    float method = floor(vFill.y / 4.0);
    float origin = mod(vFill.y, 4.0);
    float amount = vFill.z;
    if (method > 0.5) {
        float t;
        if (method < 1.5) t = origin < 0.5 ? vLocal.x : 1.0 - vLocal.x;
        else if (method < 2.5) t = origin < 0.5 ? vLocal.y : 1.0 - vLocal.y;
        else {
            vec2 d = vLocal - 0.5;
            // Angle from the origin side (0 top, 1 right, 2 bottom, 3 left), clockwise or not.
            float a = atan(d.x, d.y) - origin * TAU * 0.25;
            if (vFill.w < 0.5) a = -a;
            t = fract(a / TAU + 1.0);
        }
        if (t > amount) discard;
    }
    vec4 tex = texture(uTexture, vUv);
    fragColor = kind < 0.5 ? tex * vColor : vColor * tex.r;
}
)");
}  // namespace

// Keeps both pointers without copying, so the fonts and sprites must live as long as the painter
// draws with them.
bool UiPainter::Init(const FontSet* fonts, SpriteAtlas* sprites) {
    fonts_ = fonts;
    sprites_ = sprites;
    // Listed in the order of the vertex shader's locations 0 to 4; a change to Vertex or to the
    // shader's inputs must be made here too. The colour bytes are normalised, so 255 reads as 1.0.
    MakeVertexArray(vao_, vbo_, sizeof(Vertex),
                    {{2, GL_FLOAT, 0},
                     {2, GL_FLOAT, offsetof(Vertex, u)},
                     {4, GL_UNSIGNED_BYTE, offsetof(Vertex, r), GL_TRUE},
                     {4, GL_FLOAT, offsetof(Vertex, kind)},
                     {2, GL_FLOAT, offsetof(Vertex, lx)}});
    return shader_.Build("ui", kVertex, kFragment, {});
}

// A size of at least 1 keeps the projection in End from dividing by zero for a window without
// area. Clearing the clips stops one left pushed from reaching into the next frame.
void UiPainter::Begin(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    vertices_.clear();
    batches_.clear();
    clips_.clear();
}

// The rectangle is in window pixels from the bottom left and goes to glScissor without any
// Transform2D. It is rounded outwards so that partly covered pixels survive: 10.4 to 20.2 becomes
// 10 to 21.
void UiPainter::PushClip(Vector2 min, Vector2 max) {
    int r[4] = {int(std::floor(min.x)), int(std::floor(min.y)), int(std::ceil(max.x)),
                int(std::ceil(max.y))};
    // Each entry is already cut by the one below it (0 to 100 with 50 to 150 leaves 50 to 100), so
    // the top alone is the clip in force and PopClip needs no recomputing.
    if (!clips_.empty()) {
        const auto& o = clips_.back();
        r[0] = std::max(r[0], o[0]);
        r[1] = std::max(r[1], o[1]);
        r[2] = std::min(r[2], o[2]);
        r[3] = std::min(r[3], o[3]);
    }
    clips_.push_back({r[0], r[1], r[2], r[3]});
}

void UiPainter::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
}

// Only the last batch may be extended. Textures A, B, A make three batches, as joining the two A's
// would change what covers what.
void UiPainter::Use(GLuint texture) {
    bool clipped = !clips_.empty();
    if (!batches_.empty()) {
        Batch& b = batches_.back();
        bool sameClip = b.clipped == clipped &&
                        (!clipped || std::equal(b.clip, b.clip + 4, clips_.back().begin()));
        if (b.texture == texture && sameClip) return;
    }
    // The clip is copied into the batch because the stack will have changed by the time End draws.
    Batch b{texture, vertices_.size(), 0, clipped, {0, 0, 0, 0}};
    if (clipped) std::copy(clips_.back().begin(), clips_.back().end(), b.clip);
    batches_.push_back(b);
}

void UiPainter::Quad(const Transform2D& t, Vector2 p0, Vector2 p1, Vector2 uv0, Vector2 uv1,
                     Color c, float kind, const FillInfo& fill, Vector2 l0, Vector2 l1,
                     GLuint texture) {
    // Leaving before Use keeps empty pieces, such as a nine-slice middle squeezed to nothing, from
    // starting a batch.
    if (p1.x <= p0.x || p1.y <= p0.y) return;
    Use(texture);
    auto byte = [](float v) {
        return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
    };
    uint8_t r = byte(c.r), g = byte(c.g), b = byte(c.b), a = byte(c.a);
    // Method and origin share one float; the origin must stay within 0 to 3 or it would spill into
    // the method when the shader takes them apart.
    float code = float(int(fill.method) * 4 + std::clamp(fill.origin, 0, 3));
    auto vertex = [&](float x, float y, float u, float v, float lx, float ly) {
        Vector2 s = t.Apply({x, y});
        return Vertex{s.x, s.y, u,    v,    r,           g,
                      b,   a,   kind, code, fill.amount, fill.clockwise ? 1.0f : 0.0f,
                      lx,  ly};
    };
    Vertex v00 = vertex(p0.x, p0.y, uv0.x, uv0.y, l0.x, l0.y);
    Vertex v10 = vertex(p1.x, p0.y, uv1.x, uv0.y, l1.x, l0.y);
    Vertex v11 = vertex(p1.x, p1.y, uv1.x, uv1.y, l1.x, l1.y);
    Vertex v01 = vertex(p0.x, p1.y, uv0.x, uv1.y, l0.x, l1.y);
    vertices_.insert(vertices_.end(), {v00, v10, v11, v00, v11, v01});
    batches_.back().count += 6;
}

void UiPainter::Image(const Transform2D& t, Vector2 min, Vector2 max, const UiSprite* sprite,
                      Color color, const FillInfo& fill, float pixelScale) {
    if (color.a <= 0.0f || max.x <= min.x || max.y <= min.y) return;
    // Skipped here because the shader drops only what lies beyond the amount, so an amount of zero
    // could still leave an edge of pixels.
    if (fill.method != Fill::None && fill.amount <= 0.0f) return;
    const UiSprite& s = sprite ? *sprite : sprites_->white();
    float kind = s.alphaOnly ? 1.0f : 0.0f;
    Vector2 size = max - min;
    // Measured over the whole picture rather than one slice, so a partial fill sweeps across all
    // nine slices as one.
    auto local = [&](Vector2 p) { return Vector2{(p.x - min.x) / size.x, (p.y - min.y) / size.y}; };
    if (s.border <= 0) {
        Quad(t, min, max, {s.u0, s.v0}, {s.u1, s.v1}, color, kind, fill, {0, 0}, {1, 1}, s.texture);
        return;
    }
    // Nine slices: the corners keep their size (scaled with the canvas), the middle stretches.
    float b = s.border * pixelScale;
    // In a box too small for both corners they meet halfway: a border of 40 in a box 60 wide
    // becomes 30. The texture part taken below stays the full border, so the corner shrinks
    // instead of being cut off.
    b = std::min({b, size.x * 0.5f, size.y * 0.5f});
    float bu = s.border / s.width * (s.u1 - s.u0), bv = s.border / s.height * (s.v1 - s.v0);
    float xs[4] = {min.x, min.x + b, max.x - b, max.x};
    float ys[4] = {min.y, min.y + b, max.y - b, max.y};
    float us[4] = {s.u0, s.u0 + bu, s.u1 - bu, s.u1};
    float vs[4] = {s.v0, s.v0 + bv, s.v1 - bv, s.v1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            Vector2 p0{xs[i], ys[j]}, p1{xs[i + 1], ys[j + 1]};
            Quad(t, p0, p1, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, color, kind, fill, local(p0),
                 local(p1), s.texture);
        }
}

// Wraps anew at every size, since smaller text may need fewer lines. Each try takes 8% off until
// the block fits or is at most half the wanted size: 50 goes to 46, then 42.3, and ends at about
// 23.6 after nine cuts, whether it fits by then or not.
UiPainter::TextFit UiPainter::Fit(const FontAtlas& font, const std::u32string& text,
                                  const TextStyle& style, float width, float height) {
    TextFit out;
    out.size = style.size;
    for (int attempt = 0;; ++attempt) {
        out.lines = font.Wrap(text, out.size, style.wrap ? width : 0);
        // The first line counts from ascent to descent, and each further line adds one spaced line
        // height. Text must use the same sum, or its vertical alignment would disagree with the
        // fit.
        float blockHeight = font.ascent(out.size) - font.descent(out.size) +
                            (out.lines.size() - 1) * font.lineHeight(out.size) * style.lineSpacing;
        float widest = 0;
        for (auto& l : out.lines) widest = std::max(widest, l.width);
        out.fits = widest <= width + 0.5f && blockHeight <= height + 0.5f;
        if (out.fits || !style.fit || out.size <= style.size * 0.5f || attempt > 12) break;
        out.size *= 0.92f;
    }
    return out;
}

void UiPainter::Text(const Transform2D& t, Vector2 min, Vector2 max, const std::string& utf8,
                     const TextStyle& style) {
    if (utf8.empty() || style.color.a <= 0.0f || style.size <= 0) return;
    const FontAtlas& font = fonts_->Get(style.bold);
    if (!font.valid()) return;
    std::u32string text = FontAtlas::Decode(utf8);
    TextFit fitted = Fit(font, text, style, max.x - min.x, max.y - min.y);
    float size = fitted.size;
    const std::vector<FontAtlas::Line>& lines = fitted.lines;
    float lineHeight = font.lineHeight(size) * style.lineSpacing;
    float ascent = font.ascent(size), descent = font.descent(size);
    float blockHeight = ascent - descent + (lines.size() - 1) * lineHeight;
    float top;  // y of the first line's ascent
    switch (style.valign) {
        case VAlign::Top:
            top = max.y;
            break;
        case VAlign::Bottom:
            top = min.y + blockHeight;
            break;
        default:
            top = (min.y + max.y) * 0.5f + blockHeight * 0.5f;
            break;
    }
    GLuint texture = font.texture();
    FillInfo none;
    // Passes drawn in order: an outline ring, the drop shadow, then the glyphs themselves.
    struct Pass {
        Color color;
        Vector2 shift;
    };
    // Room for the most there can be: eight outline copies, one shadow and the glyphs.
    Pass passes[10];
    int count = 0;
    if (style.outline.a > 0) {
        // The eight copies lie 45 degrees apart on a circle of one eighteenth of the text size, at
        // least one pixel: size 36 gives 2 pixels.
        float w = std::max(1.0f, size / 18.0f);
        for (int k = 0; k < 8; ++k) {
            float a = static_cast<float>(k) * 0.785398f;
            passes[count++] = {style.outline, Vector2{std::cos(a), std::sin(a)} * w};
        }
    }
    // Scales with the text: at size 64 the shadow falls 2 pixels to the right and 3 down.
    if (style.shadow.a > 0) passes[count++] = {style.shadow, Vector2{1.0f, -1.5f} * (size / 32.0f)};
    passes[count++] = {style.color, Vector2{}};
    // A "$" in any text is drawn as the game's currency sign, in the room of the glyph, in the
    // glyphs' pass only.
    const std::string& sign = Pictures::CurrencySign();
    // Without a picture for the sign this is null and "$" is drawn as an ordinary glyph.
    const UiSprite* currency = sprites_ && !sign.empty() ? sprites_->Find(sign) : nullptr;
    // A whole pass covers all lines before the next starts, so no letter's outline or shadow lands
    // on top of a neighbour's face.
    for (int pass = 0; pass < count; ++pass) {
        Color c = passes[pass].color;
        Vector2 shift = passes[pass].shift;
        for (size_t l = 0; l < lines.size(); ++l) {
            float baseline = top - ascent - l * lineHeight;
            float x = style.align == Align::Left    ? min.x
                      : style.align == Align::Right ? max.x - lines[l].width
                                                    : (min.x + max.x - lines[l].width) * 0.5f;
            for (size_t i = lines[l].begin; i < lines[l].end; ++i) {
                FontAtlas::Quad q;
                // GlyphQuad moves x on past the glyph, so the old value is needed to find the
                // middle of the "$" slot.
                float before = x;
                // Glyph quads grow downwards from the baseline; the UI's y grows upwards.
                if (!font.GlyphQuad(text[i], size, x, 0, q)) continue;
                if (text[i] == U'$' && currency) {
                    if (pass + 1 < count) continue;
                    // The sign is a square 0.76 of the text size wide. It keeps its own colours
                    // and takes only the alpha from the text.
                    float r = size * 0.38f;
                    Vector2 c{(before + x) * 0.5f, baseline + ascent * 0.36f};
                    Quad(t, c - Vector2{r, r}, c + Vector2{r, r}, {currency->u0, currency->v0},
                         {currency->u1, currency->v1}, Color(1.0f, 1.0f, 1.0f, style.color.a),
                         currency->alphaOnly ? 1.0f : 0.0f, none, {0, 0}, {1, 1},
                         currency->texture);
                    continue;
                }
                // The flip swaps top and bottom: with the baseline at 100, a glyph from -20 to 5
                // spans 95 to 120. That is why p0 goes with q.t1 and p1 with q.t0 below.
                Vector2 p0{q.x0 + shift.x, baseline - q.y1 + shift.y};
                Vector2 p1{q.x1 + shift.x, baseline - q.y0 + shift.y};
                Quad(t, p0, p1, {q.s0, q.t1}, {q.s1, q.t0}, c, 1.0f, none, {0, 0}, {1, 1}, texture);
            }
        }
    }
}

// With nothing to draw, or no working shader, it returns before touching any GL state.
void UiPainter::End() {
    if (vertices_.empty() || !shader_.valid()) return;
    // Comes after the frame's Text calls have looked up their glyphs and before the draw that
    // samples the font texture.
    fonts_->Sync();
    shader_.Use();
    Mat4 projection = Mat4::Orthographic(0, float(width_), 0, float(height_), -1, 1);
    glUniformMatrix4fv(shader_.Uniform("uProjection"), 1, GL_FALSE, projection.m);
    glUniform1i(shader_.Uniform("uTexture"), 0);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // The source factor is one because the shader's output is already multiplied by its alpha;
    // GL_SRC_ALPHA would darken soft edges.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, vertices_.size() * sizeof(Vertex), vertices_.data(),
                 GL_STREAM_DRAW);
    for (const Batch& b : batches_) {
        if (b.count == 0) continue;
        if (b.clipped) {
            glEnable(GL_SCISSOR_TEST);
            // Clips that do not overlap leave right below left, say 50 - 100 = -50. glScissor
            // rejects negative sizes and would keep the previous rectangle, so zero is passed and
            // nothing shows.
            glScissor(b.clip[0], b.clip[1], std::max(0, b.clip[2] - b.clip[0]),
                      std::max(0, b.clip[3] - b.clip[1]));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
        RenderStats::Count(static_cast<int>(b.count / 3));
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    // glClear respects the depth mask and the scissor, so both are put back here or the next clear
    // would miss the depth buffer or most of the window.
    glDepthMask(GL_TRUE);
}
