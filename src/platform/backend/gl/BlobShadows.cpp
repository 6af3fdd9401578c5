/*
 * Draws soft blob shadows under meshes as flat quads laid on the ground. AddCaster reduces each
 * mesh to a centre, two flat axes and a lowest height; Draw finds the ground under each with
 * GroundBelow, builds the quads and renders them. With destination alpha it first gathers shadow
 * strength there and then shades once, otherwise it blends each quad directly. Init must have
 * built the programs and vertex arrays before Draw.
 */
#include "platform/backend/gl/BlobShadows.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/backend/gl/GlslText.h"
#include "platform/backend/gl/MeshCache.h"
#include "platform/backend/gl/RenderStats.h"

namespace {
constexpr auto kMaskVertex = SABRE_GLSL(R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aShape;  // corner (-1..1, -1..1), strength
uniform mat4 uViewProjection;
out vec3 vShape;
void main() {
    vShape = aShape;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)");
// Alpha is full up to radius 0.2 and zero from 1.0, so the quad's corners, at about 1.41, stay
// clear and the blob looks elliptical. At 0.6 it is half the strength.
constexpr auto kMaskFragment = SABRE_GLSL(R"(
in vec3 vShape;
uniform vec3 uColor;
out vec4 fragColor;
void main() {
    float r = length(vShape.xy);
    float a = (1.0 - smoothstep(0.2, 1.0, r)) * vShape.z;
    fragColor = vec4(uColor, a);
}
)");
// One triangle, (-1,-1), (3,-1), (-1,3), covers the whole screen without a vertex buffer; the
// scissor box cuts it down.
constexpr auto kShadeVertex = SABRE_GLSL(R"(
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    gl_Position = vec4(p, 0.0, 1.0);
}
)");
constexpr auto kShadeFragment = SABRE_GLSL(R"(
uniform vec3 uColor;
out vec4 fragColor;
void main() { fragColor = vec4(uColor, 1.0); }
)");
const float kShadow[3] = {0.10f, 0.11f, 0.22f};
}  // namespace

bool BlobShadows::Init() {
    MakeVertexArray(vao_, vbo_, 6 * sizeof(float),
                    {{3, GL_FLOAT, 0}, {3, GL_FLOAT, 3 * sizeof(float)}});
    glGenVertexArrays(1, &emptyVao_);
    bool ok = mask_.Build("shadow mask", kMaskVertex, kMaskFragment, {});
    // Build comes before `ok` so that the second program is built even when the first failed.
    return shade_.Build("shadow shade", kShadeVertex, kShadeFragment, {}) && ok;
}

void BlobShadows::AddCaster(const Mat4& m, const GpuMesh& mesh) {
    Vector3 c = (mesh.boundsMin + mesh.boundsMax) * 0.5f;
    Vector3 h = (mesh.boundsMax - mesh.boundsMin) * 0.5f;
    Vector3 axes[3];
    // Half the box's extent along each local axis, turned and scaled into world space.
    for (int i = 0; i < 3; ++i) axes[i] = Vector3{m.at(0, i), m.at(1, i), m.at(2, i)} * h[i];
    // The footprint is spanned by the two axes that lie flattest.
    int up = 0;
    float best = -1;
    float bottom = 0;
    for (int i = 0; i < 3; ++i) {
        float len = axes[i].magnitude();
        float vertical = len > 1e-6f ? std::fabs(axes[i].y) / len : 0;
        if (vertical > best) {
            best = vertical;
            up = i;
        }
        // The summed heights of the half axes reach from the centre to the box's lowest corner:
        // 0.5, 0.2 and 0 under a centre at 2 give a bottom of 1.3.
        bottom += std::fabs(axes[i].y);
    }
    Vector3 a = axes[(up + 1) % 3], b = axes[(up + 2) % 3];
    a.y = b.y = 0;
    Vector3 center = m.MultiplyPoint(c);
    casters_.push_back({center, a, b, center.y - bottom});
}

// Finds the highest box top at (x, z) that is not above maxY, edges included. `y` is set only when
// the result is true.
bool BlobShadows::GroundBelow(const std::vector<WorldBox>& ground, float x, float z, float maxY,
                              float& y) {
    bool found = false;
    for (const WorldBox& b : ground) {
        if (x < b.min.x || x > b.max.x || z < b.min.z || z > b.max.z) continue;
        if (b.max.y > maxY) continue;
        if (!found || b.max.y > y) y = b.max.y;
        found = true;
    }
    return found;
}

void BlobShadows::Draw(const Mat4& viewProjection, const std::vector<WorldBox>& ground, int width,
                       int height, bool destinationAlpha) {
    if (casters_.empty() || !mask_.valid()) return;
    vertices_.clear();
    float lo[2] = {1e9f, 1e9f}, hi[2] = {-1e9f, -1e9f};
    bool behind = false;
    for (const Caster& c : casters_) {
        float groundY;
        // The 0.3 slack lets a part sunk slightly into the ground still find it; its height is
        // then clamped to 0.
        if (!GroundBelow(ground, c.center.x, c.center.z, c.bottom + 0.3f, groundY)) continue;
        float height = std::max(0.0f, c.bottom - groundY);
        // Strength falls in a straight line from 0.5 at contact to 0 at height 5; at height 2 it
        // is 0.3.
        float strength = 0.5f * std::clamp(1.0f - height / 5.0f, 0.0f, 1.0f);
        if (strength <= 0.01f) continue;
        // Soft edges reach a little past the footprint, more for parts high above the ground.
        float grow = 1.25f + height * 0.08f;
        // Lengthens an axis but keeps its direction: at height 2 a length of 1 becomes 1.41 + 0.06
        // = 1.47. An axis too short to have a direction becomes a small fixed one.
        auto widen = [&](Vector3 v) {
            float len = v.magnitude();
            return len > 1e-4f ? v * ((len * grow + 0.06f) / len) : Vector3{0.08f, 0, 0};
        };
        Vector3 a = widen(c.axisA), b = widen(c.axisB);
        if (b.sqrMagnitude() < 1e-8f) b = Vector3::Cross(a, Vector3::up()).normalized() * 0.08f;
        Vector3 o{c.center.x, groundY + 0.015f, c.center.z};
        const float corners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
        for (auto& k : corners) {
            Vector3 p = o + a * k[0] + b * k[1];
            vertices_.insert(vertices_.end(), {p.x, p.y, p.z, k[0], k[1], strength});
            float clip[4];
            viewProjection.Project(p, clip);
            // Dividing by a w near or below zero gives no usable screen position, so one such
            // corner makes the box fall back to the full viewport.
            if (clip[3] <= 1e-4f) {
                behind = true;
                continue;
            }
            for (int i = 0; i < 2; ++i) {
                lo[i] = std::min(lo[i], clip[i] / clip[3]);
                hi[i] = std::max(hi[i], clip[i] / clip[3]);
            }
        }
    }
    if (vertices_.empty()) return;

    // All the work stays inside the screen box of the shadows.
    int box[4] = {0, 0, width, height};
    if (!behind) {
        // Maps -1..1 to pixels with a margin for rounding: at width 800, -0.5 to 0.5 gives 199 to
        // 602.
        box[0] = std::max(0, int((lo[0] * 0.5f + 0.5f) * width) - 1);
        box[1] = std::max(0, int((lo[1] * 0.5f + 0.5f) * height) - 1);
        box[2] = std::min(width, int((hi[0] * 0.5f + 0.5f) * width) + 2);
        box[3] = std::min(height, int((hi[1] * 0.5f + 0.5f) * height) + 2);
        if (box[2] <= box[0] || box[3] <= box[1]) return;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(box[0], box[1], box[2] - box[0], box[3] - box[1]);
    glEnable(GL_DEPTH_TEST);
    // Shadows are hidden by nearer geometry but write no depth, so overlapping quads do not cut
    // each other out.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);
    mask_.Use();
    glUniformMatrix4fv(mask_.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m);
    glUniform3f(mask_.Uniform("uColor"), kShadow[0], kShadow[1], kShadow[2]);
    if (destinationAlpha) {
        // Alpha holds the strongest shadow over each pixel.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        // GL_MAX ignores the blend factors: overlapping strengths 0.5 and 0.3 leave 0.5, so
        // crossing shadows do not darken twice.
        glBlendEquationSeparate(GL_FUNC_ADD, GL_MAX);
        glBlendFunc(GL_ONE, GL_ONE);
    } else {
        // Here overlaps do add up: two shadows of 0.5 leave a quarter of the ground's colour. The
        // target's alpha is kept.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, vertices_.size() * sizeof(float), vertices_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size() / 6));
    // Six floats per vertex and three vertices per triangle make 18.
    RenderStats::Count(static_cast<int>(vertices_.size() / 18));
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Must come before the shading pass, which needs a weighted sum rather than the maximum.
    glBlendEquation(GL_FUNC_ADD);

    if (destinationAlpha) {
        // Shade by the gathered alpha.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        // The triangle lies at one fixed depth, so scene depth would wrongly cut holes in it.
        glDisable(GL_DEPTH_TEST);
        shade_.Use();
        glUniform3f(shade_.Uniform("uColor"), kShadow[0], kShadow[1], kShadow[2]);
        glBlendFuncSeparate(GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA, GL_ONE, GL_ZERO);
        glBindVertexArray(emptyVao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        RenderStats::Count(1);
        // Opaque again, for what follows and for the page compositor on the web.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
    // Turned off only now, so that the alpha clears above stay inside the shadow box.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}
