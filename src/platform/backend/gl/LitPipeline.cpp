/*
 * Collects the frame's meshes and draws them lit, with instancing, in an opaque and a transparent
 * pass. Begin comes first: it stores camera and light, empties the lists and drops the focus, so
 * SetFocus and Add have to follow it. Add puts opaque instances into one batch per mesh and
 * transparent ones into a list with their distance from the camera. The two draw calls order their
 * lists through the shared order_ and send instances through one buffer. Meshes are held by
 * pointer, so they must live until the passes are done.
 */
#include "platform/backend/gl/LitPipeline.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/algorithm/Sort.h"
#include "platform/backend/gl/GlslText.h"
#include "platform/backend/gl/RenderStats.h"

namespace {
// iParams carries emission, gloss and the see-through flag, in the order Add writes them. The mat4
// at location 3 takes locations 3 to 6, so iColor starts at 7. Dividing the normal by the squared
// scale and then applying the model leaves one inverse scale: with scale (2, 1, 1), (1, 1, 0)
// becomes (0.25, 1, 0), then (0.5, 1, 0) before normalising. The hilt mark fades in with the
// length of the model's x axis, from nothing at 4 to full at 9. Full emission replaces the
// lighting by the base colour and removes gloss, but fog still applies.
constexpr auto kVertex = SABRE_GLSL(R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in mat4 iModel;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iParams;
uniform mat4 uViewProjection;
uniform vec3 uCamera;
uniform vec3 uSunDirection;
uniform vec3 uSun;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec3 vLit;
out float vGloss;
flat out float vSeeThrough;
out float vHilt;
void main() {
    vSeeThrough = iParams.z;
    // See-through meshes mark their hilt by vertex alpha below 1; the mark is not a colour.
    bool marked = iParams.z > 0.5;
    vHilt = marked ? 1.0 - aColor.a : 0.0;
    // A grown hilt thins out wherever it is: it is not what cuts.
    vHilt *= smoothstep(4.0, 9.0, length(iModel[0].xyz));
    vec4 world = iModel * vec4(aPosition, 1.0);
    // Model matrices are rotation times per-axis scale, so dividing by the squared scale gives
    // the inverse-transpose without inverting anything.
    vec3 s2 = vec3(dot(iModel[0].xyz, iModel[0].xyz), dot(iModel[1].xyz, iModel[1].xyz),
                   dot(iModel[2].xyz, iModel[2].xyz));
    vec3 n = normalize(mat3(iModel) * (aNormal / max(s2, vec3(1e-8))));
    // Faces are flat, so everything but the highlight and the fog is worked out per vertex; the
    // side a face is seen from decides its normal.
    vec3 v = normalize(uCamera - world.xyz);
    if (dot(n, v) < 0.0) n = -n;
    vec3 base = aColor.rgb * iColor.rgb;
    float emission = iParams.x;
    float diffuse = max(dot(n, uSunDirection), 0.0);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    float facing = max(dot(n, v), 0.0);
    float rim = pow(1.0 - facing, 4.0) * 0.12;
    // A soft fill from the camera on upright faces, so what faces the viewer away from the sun
    // still reads; faces looking up keep their colour as authored.
    float fill = facing * 0.22 * (1.0 - n.y * n.y);
    vec3 lit = base * (ambient + uSun * diffuse * 0.5 + fill) + rim * uSkyAmbient;
    vLit = mix(lit, base * 1.05, emission);
    vGloss = iParams.y * (1.0 - emission);
    vNormal = n;
    vWorld = world.xyz;
    vColor = vec4(base, (marked ? 1.0 : aColor.a) * iColor.a);
    gl_Position = uViewProjection * world;
}
)");

// The dither compares thin with 16 thresholds, (0.5 to 15.5) / 16, repeated over 4 x 4 pixels. At
// 0.75 twelve pixels go and four stay; at the hilt's 0.85 two stay; at 1 none do, as the highest
// threshold is about 0.97; at 0 nothing is dropped. The strongest of the three causes counts, not
// their sum. Without a focus the whole test is skipped, hilt and nearness included. Surviving
// pixels are not blended by it, so depth writes work as for solid meshes.
constexpr auto kFragment = SABRE_GLSL(R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec3 vLit;
in float vGloss;
flat in float vSeeThrough;
in float vHilt;
uniform vec3 uCamera;
uniform vec4 uFocus;
uniform vec3 uSunDirection;
uniform vec3 uSun;
uniform vec3 uFog;
uniform vec2 uFogRange;
out vec4 fragColor;
const float kBayer[16] = float[16](0.0, 8.0, 2.0, 10.0, 12.0, 4.0, 14.0, 6.0, 3.0, 11.0, 1.0, 9.0,
                                   15.0, 7.0, 13.0, 5.0);
void main() {
    vec3 toCamera = uCamera - vWorld;
    float distance = length(toCamera);
    if (vSeeThrough > 0.5 && uFocus.w > 0.5) {
        // Screen-door see-through needs no sorting: what lies nearer than the focus keeps about
        // a quarter of its pixels, a grown hilt less, and what nearly touches the camera none.
        vec3 ray = uFocus.xyz - uCamera;
        float reach = length(ray);
        float along = dot(-toCamera, ray / max(reach, 1e-4));
        float before = 1.0 - smoothstep(reach - 1.6, reach - 0.6, along);
        float near = 1.0 - smoothstep(1.5, 7.0, distance);
        float thin = max(max(before * 0.75, near), min(vHilt * 2.0, 1.0) * 0.85);
        ivec2 cell = ivec2(gl_FragCoord.xy) & 3;
        if (thin > (kBayer[cell.x + cell.y * 4] + 0.5) / 16.0) discard;
    }
    vec3 h = normalize(toCamera / max(distance, 1e-4) + uSunDirection);
    float specular = pow(max(dot(vNormal, h), 0.0), 6.0 + 90.0 * vGloss) * vGloss * 0.9;
    vec3 color = vLit + uSun * specular;
    float fog = smoothstep(uFogRange.x, uFogRange.y, distance);
    fragColor = vec4(mix(color, uFog, fog), vColor.a);
}
)");

void Store(float out[4], Color c) {
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
    out[3] = c.a;
}
}  // namespace

bool LitPipeline::Init() {
    glGenBuffers(1, &instanceBuffer_);
    // The shader fixes its attribute locations itself, so none are bound here. True does not yet
    // mean it compiled; the draw passes ask valid().
    return shader_.Build("lit", kVertex, kFragment, {});
}

void LitPipeline::Begin(const Mat4& viewProjection, Vector3 camera, const SceneLighting& lighting) {
    viewProjection_ = viewProjection;
    camera_ = camera;
    lighting_ = lighting;
    hasFocus_ = false;
    // Meshes unused last frame lose their batch, so dropped meshes leave no stale entries.
    batches_.erase(std::remove_if(batches_.begin(), batches_.end(),
                                  [](const Batch& b) { return b.instances.empty(); }),
                   batches_.end());
    // Erasing shifted the batches, so their positions are indexed afresh. Clearing the instance
    // lists keeps their memory for the new frame.
    batchIndex_.clear();
    for (size_t i = 0; i < batches_.size(); ++i) {
        batches_[i].instances.clear();
        batchIndex_[batches_[i].mesh] = i;
    }
    transparent_.clear();
}

void LitPipeline::SetFocus(Vector3 focus) {
    hasFocus_ = true;
    focus_ = focus;
}

void LitPipeline::Add(const GpuMesh& mesh, const Mat4& model, Color color, float emission,
                      float gloss, bool transparent, bool seeThrough) {
    // An empty mesh would add a batch that draws nothing.
    if (mesh.indexCount == 0) return;
    Instance instance;
    std::memcpy(instance.model, model.m, sizeof instance.model);
    Store(instance.color, color);
    instance.params[0] = emission;
    instance.params[1] = gloss;
    instance.params[2] = seeThrough ? 1.0f : 0.0f;
    instance.params[3] = 0;
    if (transparent) {
        // Elements 12 to 14 of a column-major matrix are its translation. The depth is therefore
        // measured to the model's origin, and squared, which sorts the same without a root.
        Vector3 p{model.m[12], model.m[13], model.m[14]};
        transparent_.push_back({&mesh, instance, (p - camera_).sqrMagnitude()});
        return;
    }
    // A new mesh is given the position that push_back is about to fill: with three batches it gets
    // 3. For a known mesh emplace changes nothing and returns the existing position.
    auto [it, added] = batchIndex_.emplace(&mesh, batches_.size());
    if (added) batches_.push_back({&mesh, {}});
    batches_[it->second].instances.push_back(instance);
}

void LitPipeline::SetUniforms() {
    // glUniform writes to the program in use, so this comes before the uniforms.
    shader_.Use();
    glUniformMatrix4fv(shader_.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection_.m);
    glUniform3f(shader_.Uniform("uCamera"), camera_.x, camera_.y, camera_.z);
    const SceneLighting& l = lighting_;
    glUniform3f(shader_.Uniform("uSunDirection"), l.sunDirection.x, l.sunDirection.y,
                l.sunDirection.z);
    glUniform3f(shader_.Uniform("uSun"), l.sun.r, l.sun.g, l.sun.b);
    glUniform3f(shader_.Uniform("uSkyAmbient"), l.skyAmbient.r, l.skyAmbient.g, l.skyAmbient.b);
    glUniform3f(shader_.Uniform("uGroundAmbient"), l.groundAmbient.r, l.groundAmbient.g,
                l.groundAmbient.b);
    glUniform3f(shader_.Uniform("uFog"), l.fog.r, l.fog.g, l.fog.b);
    glUniform2f(shader_.Uniform("uFogRange"), l.fogStart, l.fogEnd);
    // The w component switches see-through on; without a focus, focus_ may still hold an older
    // point, which the shader then ignores.
    glUniform4f(shader_.Uniform("uFocus"), focus_.x, focus_.y, focus_.z, hasFocus_ ? 1.0f : 0.0f);
}

void LitPipeline::Draw(const GpuMesh& mesh, const Instance* instances, size_t count) {
    // The attribute pointers below are stored in this vertex array. Draw neither enables the
    // instance slots nor sets their divisors, so mesh.vao must already have both, along with its
    // index buffer.
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    size_t bytes = count * sizeof(Instance);
    // Orphan the buffer each draw so the driver never waits for the previous one.
    glBufferData(GL_ARRAY_BUFFER, bytes, instances, GL_STREAM_DRAW);
    // A mat4 attribute is fed as four vec4 columns of 16 bytes; column 2 reads from byte 32 of the
    // model.
    for (int c = 0; c < 4; ++c)
        glVertexAttribPointer(VertexSlot::Model + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(offsetof(Instance, model) + c * 16));
    glVertexAttribPointer(VertexSlot::InstanceColor, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<void*>(offsetof(Instance, color)));
    glVertexAttribPointer(VertexSlot::Params, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<void*>(offsetof(Instance, params)));
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, mesh.indexType, nullptr,
                            static_cast<GLsizei>(count));
    RenderStats::Count(mesh.indexCount / 3, static_cast<int>(count));
}

void LitPipeline::DrawOpaque() {
    if (!shader_.valid()) return;
    SetUniforms();
    // Large meshes (the road, the ground) last: what stands on them hides their pixels early.
    order_.clear();
    for (size_t i = 0; i < batches_.size(); ++i)
        if (!batches_[i].instances.empty()) order_.push_back(i);
    auto size = [this](size_t i) {
        const GpuMesh& m = *batches_[i].mesh;
        // This is the squared diagonal of the mesh's own bounds; the scale of its instances does
        // not count.
        return (m.boundsMax - m.boundsMin).sqrMagnitude();
    };
    Sort::Indices(order_, [&](size_t a, size_t b) { return size(a) < size(b); });
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    for (size_t i : order_)
        Draw(*batches_[i].mesh, batches_[i].instances.data(), batches_[i].instances.size());
    glBindVertexArray(0);
}

void LitPipeline::DrawTransparent() {
    if (!shader_.valid() || transparent_.empty()) return;
    SetUniforms();
    // Farthest first, equal depths in the order they came: std::stable_sort's order, through the
    // one sort of indices.
    order_.resize(transparent_.size());
    for (size_t i = 0; i < order_.size(); ++i) order_[i] = i;
    Sort::Indices(order_, [this](size_t a, size_t b) {
        float da = transparent_[a].depth, db = transparent_[b].depth;
        // The index breaks ties, which makes the order total: depths 9, 25, 9 give 1, 0, 2.
        return da > db || (!(db > da) && a < b);
    });
    sortedTransparent_.clear();
    for (size_t i : order_) sortedTransparent_.push_back(transparent_[i]);
    // Swapping instead of copying lets both vectors keep their memory for later frames.
    transparent_.swap(sortedTransparent_);
    glEnable(GL_DEPTH_TEST);
    // Transparent meshes are still hidden by opaque ones but write no depth, so they cannot cut
    // each other out.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.75, and a
    // destination alpha of 1 stays 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Back to front; neighbours with the same mesh share a draw.
    for (size_t i = 0; i < transparent_.size();) {
        size_t j = i;
        scratch_.clear();
        // Only runs of neighbours are joined, since merging across another mesh would break the
        // depth order: A, A, B, A takes three draws.
        while (j < transparent_.size() && transparent_[j].mesh == transparent_[i].mesh)
            scratch_.push_back(transparent_[j++].instance);
        Draw(*transparent_[i].mesh, scratch_.data(), scratch_.size());
        i = j;
    }
    // Left off, the mask would make a later depth clear do nothing.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}
