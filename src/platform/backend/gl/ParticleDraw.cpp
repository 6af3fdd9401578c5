/*
 * Turns a particle system's pieces into opaque mesh instances for the lit pipeline. Submit makes
 * sure the fx meshes are in the library, looks up the GPU buffers once per shape, then gives the
 * pipeline a model matrix and material values for each piece big enough to see. Nothing is drawn
 * here: the instances wait in the pipeline, so Submit has to run between its Begin and DrawOpaque.
 */
#include "platform/backend/gl/ParticleDraw.h"

#include <functional>

#include "platform/backend/gl/GlMath.h"
#include "platform/backend/gl/LitPipeline.h"
#include "platform/backend/gl/MeshCache.h"
#include "platform/particles/ParticlePieces.h"
#include "platform/render/Mesh.h"

namespace {
using Shape = ParticlePieces::Shape;
// A shape's value indexes both kMeshIds and the table in Submit, so a new shape needs its id at
// the same position.
constexpr int kShapes = static_cast<int>(Shape::Count);
// In the order of the shapes.
const char* const kMeshIds[kShapes] = {"fx/cube", "fx/flake", "fx/shard",  "fx/drop",
                                       "fx/rock", "fx/orb",   "fx/diamond"};

// The renderer's own shapes, added to whichever scene's mesh table is in use: a new scene's
// table comes without them.
void RegisterMeshes() {
    // The shapes are added together, so the first id answers for the rest.
    if (MeshLibrary::Has(kMeshIds[0])) return;
    auto add = [](const char* id, std::function<MeshData()> build) {
        MeshLibrary::Add({id, std::move(build)});
    };
    add("fx/cube", [] {
        MeshBuilder b;
        b.Box({}, Vector3::one());
        return b.Build();
    });
    add("fx/flake", [] {
        MeshBuilder b;
        b.Box({}, {1.0f, 0.12f, 0.7f});
        return b.Build();
    });
    add("fx/shard", [] {
        MeshBuilder b;
        b.Box({}, {0.25f, 0.25f, 1.6f});
        return b.Build();
    });
    add("fx/drop", [] {
        MeshBuilder b;
        b.Sphere({}, 0.55f, 3, 4);
        return b.Build();
    });
    add("fx/rock", [] {
        MeshBuilder b;
        b.Sphere({}, 0.6f, 3, 5);
        return b.Build();
    });
    add("fx/orb", [] {
        MeshBuilder b;
        b.Sphere({}, 0.5f, 4, 6);
        return b.Build();
    });
    add("fx/diamond", [] {
        MeshBuilder b;
        b.Cone({0, 0, 0}, 0.5f, 0.6f, 4);
        // Half a turn about x makes the second cone point the opposite way from the first.
        b.SetFrame({}, Quaternion::Euler(180, 0, 0));
        b.Cone({0, 0, 0}, 0.5f, 0.6f, 4);
        return b.Build();
    });
}

}  // namespace

void ParticleDraw::Submit(const ParticlePieces& pieces, LitPipeline& pipeline, MeshCache& meshes) {
    if (pieces.pieces().empty()) return;
    RegisterMeshes();
    const GpuMesh* gpu[kShapes];
    for (int i = 0; i < kShapes; ++i) gpu[i] = &meshes.Get(kMeshIds[i]);
    for (const ParticlePieces::Piece& p : pieces.pieces()) {
        float scale = ParticlePieces::Scale(p);
        // Pieces at a thousandth of a unit or less would cost an instance without showing.
        if (scale <= 1e-3f) continue;
        // Sparks and streaks point where they fly.
        Quaternion r = p.shape == Shape::Shard && p.velocity.sqrMagnitude() > 1e-4f
                           ? Quaternion::LookRotation(p.velocity)
                           : p.rotation;
        Mat4 m = Mat4::TRS(p.position, r, Vector3::one() * scale);
        pipeline.Add(*gpu[static_cast<int>(p.shape)], m, p.color, p.emission, p.gloss, false);
    }
}
