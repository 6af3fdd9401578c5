#include "platform/render/MeshSlice.h"

#include <gtest/gtest.h>

#include "content/ItemMeshes.h"
#include "content/LevelMeshes.h"
#include "content/MeshTable.h"
#include "items/MeshParts.h"

namespace {
// A closed, consistently wound surface has area vectors summing to zero, and its volume follows
// from the divergence theorem.
struct Solid {
    Vector3 area;
    float volume = 0.0f;
};
Solid Measure(const MeshData& mesh) {
    Solid s;
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        Vector3 a = mesh.positions[mesh.indices[t]], b = mesh.positions[mesh.indices[t + 1]],
                c = mesh.positions[mesh.indices[t + 2]];
        Vector3 n = Vector3::Cross(b - a, c - a);
        s.area += n * 0.5f;
        s.volume += Vector3::Dot(a, Vector3::Cross(b, c)) / 6.0f;
    }
    return s;
}
}  // namespace

TEST(MeshSliceTest, CutBoxIsClosedWithTheCapOnThePlane) {
    MeshBuilder b;
    b.Box({0, 0.5f, 0}, {1, 1, 1});
    MeshData box = b.Build();
    MeshData low = SliceMesh(box, {0, 0.3f, 0}, Vector3::up());
    MeshData high = SliceMesh(box, {0, 0.3f, 0}, Vector3::down());
    EXPECT_NEAR(low.boundsMax.y, 0.3f, 1e-5f);
    EXPECT_NEAR(high.boundsMin.y, 0.3f, 1e-5f);
    Solid l = Measure(low), h = Measure(high), whole = Measure(box);
    EXPECT_LT(l.area.magnitude(), 1e-4f);
    EXPECT_LT(h.area.magnitude(), 1e-4f);
    EXPECT_NEAR(l.volume, 0.3f * whole.volume, 1e-4f);
    EXPECT_NEAR(h.volume, 0.7f * whole.volume, 1e-4f);
    // A plane that misses keeps all or nothing.
    EXPECT_TRUE(SliceMesh(box, {0, -1, 0}, Vector3::up()).indices.empty());
    EXPECT_EQ(SliceMesh(box, {0, 2, 0}, Vector3::up()).indices.size(), box.indices.size());
}

// Every shape a box can take, and the sliced gate, comes apart into two closed halves that
// together hold the whole; the carved remains are closed too.
TEST(MeshSliceTest, EveryBlockAndTheGateSplitIntoClosedHalves) {
    UseSceneMeshes();
    std::vector<std::string> wholes = BoxShapes();
    wholes.push_back("item/slice");
    for (const std::string& id : wholes) {
        SCOPED_TRACE(id);
        Solid whole = Measure(MeshLibrary::Get(id));
        Solid upper = Measure(MeshLibrary::Get(MeshParts::Name(id, MeshParts::upper)));
        Solid lower = Measure(MeshLibrary::Get(MeshParts::Name(id, MeshParts::lower)));
        EXPECT_LT(upper.area.magnitude(), 1e-3f);
        EXPECT_LT(lower.area.magnitude(), 1e-3f);
        EXPECT_GT(upper.volume, 0.1f * whole.volume);
        EXPECT_GT(lower.volume, 0.1f * whole.volume);
        EXPECT_NEAR(upper.volume + lower.volume, whole.volume, 1e-3f * whole.volume);
        if (id == "item/slice") continue;
        Solid carved = Measure(MeshLibrary::Get(MeshParts::Name(id, MeshParts::carved)));
        EXPECT_LT(carved.area.magnitude(), 1e-3f);
        EXPECT_GT(carved.volume, 0.3f * whole.volume);
        EXPECT_LT(carved.volume, whole.volume * 0.99f);
    }
}
