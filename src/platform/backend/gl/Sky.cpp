/*
 * Fills the background with one screen-sized triangle, coloured per pixel from the view direction.
 * Draw turns the camera's rotation and field of view into shader uniforms, and the depth test
 * rejects pixels already covered. Init must run first, with a GL context current.
 */
#include "platform/backend/gl/Sky.h"

#include <cmath>

#include "platform/backend/gl/GlslText.h"
#include "platform/backend/gl/RenderStats.h"
#include "platform/math/Mathf.h"

namespace {
// The corners (-1,-1), (3,-1) and (-1,3) come from the vertex number, so no vertex buffer is
// needed.
constexpr auto kVertex = SABRE_GLSL(R"(
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uForward;
uniform vec2 uTan;
out vec3 vDirection;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vDirection = uRight * (p.x * uTan.x) + uUp * (p.y * uTan.y) + uForward;
    gl_Position = vec4(p, 1.0, 1.0);  // on the far plane: only where nothing was drawn
}
)");
// Elevation is the sine of the view angle, so the top colour is reached at 0.6, about 37 degrees
// up.
constexpr auto kFragment = SABRE_GLSL(R"(
in vec3 vDirection;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uSunDirection;
uniform vec3 uSun;
out vec4 fragColor;
void main() {
    vec3 d = normalize(vDirection);
    float e = d.y;
    vec3 below = uHorizon * 0.92;
    vec3 color = e >= 0.0 ? mix(uHorizon, uTop, pow(clamp(e / 0.6, 0.0, 1.0), 0.75))
                          : mix(uHorizon, below, clamp(-e / 0.3, 0.0, 1.0));
    color += uSun * pow(max(dot(d, uSunDirection), 0.0), 48.0) * 0.25;
    fragColor = vec4(color, 1.0);
}
)");
}  // namespace

bool SkyPass::Init() {
    // Holds no attributes; core profiles still demand a bound vertex array to draw.
    glGenVertexArrays(1, &vao_);
    return shader_.Build("sky", kVertex, kFragment, {});
}

void SkyPass::Draw(Quaternion r, float fovY, float aspect, const SceneLighting& l) {
    if (!shader_.valid()) return;
    shader_.Use();
    Vector3 right = r * Vector3::right(), up = r * Vector3::up(), forward = r * Vector3::forward();
    float t = std::tan(fovY * Mathf::Deg2Rad * 0.5f);
    glUniform3f(shader_.Uniform("uRight"), right.x, right.y, right.z);
    glUniform3f(shader_.Uniform("uUp"), up.x, up.y, up.z);
    glUniform3f(shader_.Uniform("uForward"), forward.x, forward.y, forward.z);
    glUniform2f(shader_.Uniform("uTan"), t * aspect, t);
    glUniform3f(shader_.Uniform("uTop"), l.skyTop.r, l.skyTop.g, l.skyTop.b);
    glUniform3f(shader_.Uniform("uHorizon"), l.horizon.r, l.horizon.g, l.horizon.b);
    glUniform3f(shader_.Uniform("uSunDirection"), l.sunDirection.x, l.sunDirection.y,
                l.sunDirection.z);
    glUniform3f(shader_.Uniform("uSun"), l.sun.r, l.sun.g, l.sun.b);
    glEnable(GL_DEPTH_TEST);
    // The triangle's depth is exactly 1, equal to the cleared depth, so GL_LESS would reject it
    // everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // Must be on again, or the next depth clear would do nothing.
    glDepthMask(GL_TRUE);
    RenderStats::Count(1);
}
