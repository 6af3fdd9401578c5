/*
 * Checks the geometry MeshBuilder makes: which way its triangles face and how a frame places a
 * part, then what MeshLibrary gives for an unknown id. The facing test needs shapes around the
 * origin.
 */
#include <gtest/gtest.h>

#include "platform/render/Mesh.h"

namespace {
// Every face normal of a closed primitive centred on the origin must point away from it.
void ExpectOutwardNormals(const MeshData& mesh, const char* what) {
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        Vector3 a = mesh.positions[mesh.indices[i]];
        Vector3 b = mesh.positions[mesh.indices[i + 1]];
        Vector3 c = mesh.positions[mesh.indices[i + 2]];
        Vector3 centroid = (a + b + c) / 3.0f;
        // Only the sign counts, so the normal keeps its length; a triangle without area gives 0
        // and fails too.
        Vector3 n = Vector3::Cross(b - a, c - a);
        EXPECT_GT(Vector3::Dot(n, centroid), 0.0f) << what << " triangle " << i / 3;
    }
}
}  // namespace

TEST(MeshBuilderTest, PrimitivesFaceOutwards) {
    MeshBuilder b;
    b.Box({}, {1, 2, 3});
    ExpectOutwardNormals(b.Build(), "box");
    b.Cylinder({0, -1, 0}, 1, 2, 7);
    ExpectOutwardNormals(b.Build(), "cylinder");
    b.Cone({0, -0.5f, 0}, 1, 1.5f, 6);
    ExpectOutwardNormals(b.Build(), "cone");
    b.Sphere({}, 1, 5, 7);
    ExpectOutwardNormals(b.Build(), "sphere");
    b.Prism({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, 1);
    ExpectOutwardNormals(b.Build(), "prism");
}

TEST(MeshBuilderTest, FramePlacesPartsAndBoundsFollow) {
    MeshBuilder b;
    // The offset 1 along z is doubled and turned to x = 2, with a half width of 1: x runs from 1
    // to 3 and y from 4 to 6.
    b.SetFrame({0, 5, 0}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
    b.Box({0, 0, 1}, {1, 1, 1});
    MeshData m = b.Build();
    EXPECT_NEAR(m.boundsMin.x, 1, 1e-4);
    EXPECT_NEAR(m.boundsMax.x, 3, 1e-4);
    EXPECT_NEAR(m.boundsMin.y, 4, 1e-4);
}

TEST(MeshLibraryTest, UnknownIdFallsBackToACube) {
    const MeshData& m = MeshLibrary::Get("no/such/mesh");
    EXPECT_EQ(m.indices.size(), 36u);
}
