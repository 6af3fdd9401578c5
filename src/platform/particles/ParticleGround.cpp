/*
 * Scans each live, active object in the scene on every call and keeps the highest box top that
 * passes the filters. Heights come from world-aligned boxes, not triangles, so a tilted mesh
 * counts as a flat top at its highest corner.
 */
#include "platform/particles/ParticleGround.h"

#include <cmath>

#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

bool ParticleGround::Below(const Scene& scene, Vector3 point, float maxY, float& groundY) {
    bool found = false;
    for (const auto& object : scene.objects()) {
        if (object->destroyed() || object->isTemplate() || !object->activeInHierarchy()) continue;
        for (const auto& component : object->components()) {
            auto* r = component->As<MeshRenderer>();
            if (!r || !r->enabled || r->shadowOnly || r->castShadow) continue;
            // A renderer with no material is judged by its colour's alpha alone.
            if ((r->material && r->material->transparent) || r->color().a < 0.999f) continue;
            // The world box of the mesh's bounds: its centre moved, its half size turned.
            const MeshData& mesh = MeshLibrary::Get(r->mesh);
            const Transform* t = object->transform();
            Vector3 scale = t->lossyScale();
            Quaternion turn = t->rotation();
            Vector3 half = Vector3::Scale(scale, (mesh.boundsMax - mesh.boundsMin) * 0.5f);
            Vector3 center = t->position() +
                             turn * Vector3::Scale(scale, (mesh.boundsMax + mesh.boundsMin) * 0.5f);
            Vector3 axes[3] = {turn * Vector3{half.x, 0, 0}, turn * Vector3{0, half.y, 0},
                               turn * Vector3{0, 0, half.z}};
            // Summing absolute parts bounds the turned box and cancels negative scales: half sizes
            // 2, 0.5, 2 turned 45 degrees about y give about 2.83, 0.5, 2.83.
            Vector3 extent;
            for (const Vector3& a : axes)
                extent += Vector3{std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)};
            Vector3 lo = center - extent, hi = center + extent;
            if (point.x < lo.x || point.x > hi.x || point.z < lo.z || point.z > hi.z) continue;
            // A box reaching above maxY is dropped whole, not cut: with maxY 1, one spanning 0 to
            // 1.2 is no ground.
            if (hi.y > maxY) continue;
            // Testing found first means the caller's groundY is never read before a hit sets it,
            // and a miss leaves it untouched.
            if (!found || hi.y > groundY) groundY = hi.y;
            found = true;
        }
    }
    return found;
}
