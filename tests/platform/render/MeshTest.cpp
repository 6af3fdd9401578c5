#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/render/Mesh.h"

namespace {
// Every face normal of a closed primitive centred on the origin must point away from it.
void ExpectOutwardNormals(const MeshData& mesh, const char* what) {
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        Vector3 a = mesh.positions[mesh.indices[i]];
        Vector3 b = mesh.positions[mesh.indices[i + 1]];
        Vector3 c = mesh.positions[mesh.indices[i + 2]];
        Vector3 centroid = (a + b + c) / 3.0f;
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

namespace {
std::function<MeshData()> CubeOf(float size) {
    return [size] {
        MeshBuilder b;
        b.Box({}, {size, size, size});
        return b.Build();
    };
}
}  // namespace

// A scene's table replaces the last one whole, built meshes and all, so a mesh made from one
// scene's data never shows in the next; within a table the first builder of an id stands.
TEST(MeshLibraryTest, ATableReplacesTheLastSceneAndKeepsTheFirstOfAnId) {
    {
        LogCapture log;
        EXPECT_FALSE(MeshLibrary::Use({{"a", CubeOf(1)}, {"b", CubeOf(1)}, {"a", CubeOf(2)}}));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "'a' is listed twice"));
    }
    EXPECT_EQ(MeshLibrary::Get("a").boundsMax.x, 0.5f);
    EXPECT_FALSE(MeshLibrary::Add({"a", CubeOf(4)}));
    EXPECT_EQ(MeshLibrary::Get("a").boundsMax.x, 0.5f);
    EXPECT_TRUE(MeshLibrary::Add({"sword/x", CubeOf(4)}));
    EXPECT_EQ(MeshLibrary::Get("sword/x").boundsMax.x, 2.0f);

    int generation = MeshLibrary::generation();
    EXPECT_TRUE(MeshLibrary::Use({{"b", CubeOf(6)}}));
    EXPECT_NE(MeshLibrary::generation(), generation);
    EXPECT_FALSE(MeshLibrary::Has("a"));
    EXPECT_FALSE(MeshLibrary::Has("sword/x"));
    EXPECT_EQ(MeshLibrary::Get("b").boundsMax.x, 3.0f);
    EXPECT_TRUE(MeshLibrary::Add({"sword/x", CubeOf(8)}));
    EXPECT_EQ(MeshLibrary::Get("sword/x").boundsMax.x, 4.0f);
}
