/*
 * Draws a scene, or a single object tree, through a given view. Gather walks an object's
 * components and sorts them into the lit pipeline, the shadow casters and ground, the text and the
 * list of particle systems; the draw calls then empty those collections onto the screen in a fixed
 * order. Render does this for the whole scene with sky, shadows and particles, while RenderObject
 * leaves those three out. Both reuse the same collections, so one must finish before the other
 * starts.
 */
#include "platform/backend/gl/SceneRenderer.h"

#include <cmath>

#include "platform/backend/gl/ParticleDraw.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace {
// Adds or subtracts a matrix row and the last row to get the clip tests w + x >= 0, w - x >= 0 and
// so on for y and z. A point is inside where the plane's value is not negative. The planes are not
// normalised, as only the sign is used.
void FrustumPlanes(const Mat4& m, float planes[6][4]) {
    for (int i = 0; i < 3; ++i)
        for (int s = 0; s < 2; ++s) {
            float* p = planes[i * 2 + s];
            float sign = s ? -1.0f : 1.0f;
            for (int c = 0; c < 4; ++c) p[c] = m.at(3, c) + sign * m.at(i, c);
        }
}

// World box of a mesh's local bounds under `m`; false when it lies outside the frustum.
bool WorldBounds(const Mat4& m, const GpuMesh& mesh, const float planes[6][4], WorldBox& box) {
    Vector3 c = (mesh.boundsMin + mesh.boundsMax) * 0.5f;
    Vector3 h = (mesh.boundsMax - mesh.boundsMin) * 0.5f;
    Vector3 wc = m.MultiplyPoint(c);
    Vector3 we;
    // Absolute values give the half size of the upright box around the turned one: a cube of half
    // size 1 turned 45 degrees about y reaches about 1.41 on x and z.
    for (int r = 0; r < 3; ++r)
        we[r] =
            std::fabs(m.at(r, 0)) * h.x + std::fabs(m.at(r, 1)) * h.y + std::fabs(m.at(r, 2)) * h.z;
    // Filled before the frustum test, because Gather also uses the boxes of meshes out of view as
    // ground.
    box = {wc - we, wc + we};
    for (int i = 0; i < 6; ++i) {
        const float* p = planes[i];
        float d = p[0] * wc.x + p[1] * wc.y + p[2] * wc.z + p[3];
        float r = std::fabs(p[0]) * we.x + std::fabs(p[1]) * we.y + std::fabs(p[2]) * we.z;
        // r is the box's reach towards the plane, so a negative sum puts even its nearest corner
        // outside. A box beyond a frustum corner can still pass, which costs a draw but loses
        // nothing.
        if (d + r < 0) return false;
    }
    return true;
}
}  // namespace

RenderView RenderView::LookingAt(Vector3 position, Quaternion rotation, float fov, float aspect,
                                 float n, float f) {
    RenderView v;
    v.position = position;
    v.rotation = rotation;
    v.fieldOfView = fov;
    v.aspect = aspect;
    v.nearClip = n;
    v.farClip = f;
    // The view applies first, then the projection.
    v.viewProjection = Mat4::Perspective(fov, aspect, n, f) * Mat4::View(position, rotation);
    return v;
}

RenderView RenderView::Of(const Camera& camera, float aspect) {
    const Transform* t = camera.transform();
    RenderView v = LookingAt(t->position(), t->rotation(), camera.fieldOfView, aspect,
                             camera.nearClipPlane, camera.farClipPlane);
    v.lighting = SceneLighting::FromBackground(camera.backgroundColor);
    v.hasFocus = camera.hasFocus;
    v.focus = camera.focus;
    // Fog ends before the far plane so nothing pops out at the edge of the world.
    v.lighting.fogEnd = std::min(v.lighting.fogEnd, camera.farClipPlane * 0.95f);
    // With a far plane at 100, fog ends at 95 or nearer and starts at 47.5 or nearer.
    v.lighting.fogStart = std::min(v.lighting.fogStart, v.lighting.fogEnd * 0.5f);
    return v;
}

// Each part is initialised even after another failed, since its Init stands before the && ok. The
// fonts are kept by pointer and must outlive the renderer; null turns text off.
bool SceneRenderer::Init(const FontSet* fonts) {
    fonts_ = fonts;
    bool ok = lit_.Init();
    ok = sky_.Init() && ok;
    ok = shadows_.Init() && ok;
    ok = text_.Init() && ok;
    return ok;
}

void SceneRenderer::Gather(GameObject& object, const float planes[6][4], bool shadows) {
    for (const auto& component : object.components()) {
        Component* c = component.get();
        if (auto* r = c->As<MeshRenderer>()) {
            if (!r->enabled) continue;
            const GpuMesh& mesh = meshes_.Get(r->mesh);
            const Transform* t = object.transform();
            Mat4 m = Mat4::TRS(t->position(), t->rotation(), t->lossyScale());
            // Such a mesh adds its shadow but is never drawn itself.
            if (r->shadowOnly) {
                if (shadows && r->castShadow) shadows_.AddCaster(m, mesh);
                continue;
            }
            Color color = r->color();
            bool transparent = (r->material && r->material->transparent) || color.a < 0.999f;
            WorldBox box;
            bool visible = WorldBounds(m, mesh, planes, box);
            // Comes before the visibility test: a caster out of view can still throw a shadow into
            // it. Opaque meshes that cast nothing serve as the ground for shadows.
            if (shadows) {
                if (r->castShadow)
                    shadows_.AddCaster(m, mesh);
                else if (!transparent)
                    ground_.push_back(box);
            }
            if (!visible || color.a <= 0.0f) continue;
            float emission = r->material ? r->material->emission : 0.0f;
            float gloss = r->material ? r->material->glossiness : 0.2f;
            lit_.Add(mesh, m, color, emission, gloss, transparent, r->seeThrough);
        } else if (auto* text = c->As<TextMesh>()) {
            if (text->enabled && fonts_) text_.Add(*text, *fonts_);
        } else if (auto* ps = c->As<ParticleSystem>()) {
            // Only noted here; Render submits the pieces once the walk is done.
            if (ps->isActiveAndEnabled()) systems_.push_back(ps);
        }
    }
}

void SceneRenderer::Render(Scene& scene, const RenderView& view, int width, int height) {
    // May drop every mesh buffer, so it has to come before Gather takes references from the cache.
    meshes_.BeginFrame();
    float planes[6][4];
    FrustumPlanes(view.viewProjection, planes);
    lit_.Begin(view.viewProjection, view.position, view.lighting);
    if (view.hasFocus) lit_.SetFocus(view.focus);
    shadows_.Begin();
    text_.Begin(view.rotation);
    ground_.clear();
    systems_.clear();

    for (const auto& object : scene.objects())
        if (!object->destroyed() && !object->isTemplate() && object->activeInHierarchy())
            Gather(*object, planes, true);
    // Pieces are opaque instances and must be in the pipeline before DrawOpaque.
    for (const ParticleSystem* ps : systems_) ParticleDraw::Submit(ps->pieces(), lit_, meshes_);

    lit_.DrawOpaque();
    sky_.Draw(view.rotation, view.fieldOfView, view.aspect, view.lighting);
    shadows_.Draw(view.viewProjection, ground_, width, height, destinationAlpha_);
    // Transparent meshes blend with what is already there, so the opaque world, sky and shadows
    // come first.
    lit_.DrawTransparent();
    if (fonts_) text_.Draw(view.viewProjection, view.position, view.lighting, *fonts_);
}

void SceneRenderer::GatherTree(GameObject& object, const float planes[6][4]) {
    Gather(object, planes, false);
    // Checks each child's own flag, so a tree under an inactive parent can still be drawn; an
    // inactive child hides everything below it.
    for (Transform* child : object.transform()->children())
        if (child->gameObject()->activeSelf()) GatherTree(*child->gameObject(), planes);
}

// The caller sets up the framebuffer, viewport and clearing; none of that happens here.
void SceneRenderer::RenderObject(GameObject& root, const RenderView& view) {
    meshes_.BeginFrame();
    float planes[6][4];
    FrustumPlanes(view.viewProjection, planes);
    lit_.Begin(view.viewProjection, view.position, view.lighting);
    text_.Begin(view.rotation);
    systems_.clear();
    GatherTree(root, planes);
    // Particles are not drawn here, and the list should not keep pointers to systems whose object
    // may go away.
    systems_.clear();
    lit_.DrawOpaque();
    lit_.DrawTransparent();
    if (fonts_) text_.Draw(view.viewProjection, view.position, view.lighting, *fonts_);
}
