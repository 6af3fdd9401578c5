#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"

// Triangles with per-vertex normals and colours. The vertex colour multiplies the renderer's
// colour, so one mesh can carry its own shading (a blade's edge, a gate's frame) and still be
// recoloured by a material.
struct MeshData {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Color> colors;
    std::vector<uint32_t> indices;
    Vector3 boundsMin, boundsMax;

    void ComputeBounds();
};

// Builds meshes out of low-poly primitives, each placed by an offset, rotation and scale.
//
//   MeshBuilder b;
//   b.Box({0, 0.5f, 0}, {1, 1, 1});
//   b.Cylinder({0, 0, 0}, 0.1f, 2.0f, 8, Color::Hex(0x886644));
//   MeshData mesh = b.Build();
class MeshBuilder {
public:
    // Primitives are placed in this frame (set it, add parts, reset it).
    void SetFrame(Vector3 offset, Quaternion rotation = Quaternion::identity(),
                  Vector3 scale = Vector3::one());
    void ResetFrame() { SetFrame({}); }

    void Box(Vector3 center, Vector3 size, Color color = Color::white());
    // Along +y from `base`, flat-shaded sides.
    void Cylinder(Vector3 base, float radius, float height, int sides = 8,
                  Color color = Color::white());
    void Cone(Vector3 base, float radius, float height, int sides = 8,
              Color color = Color::white());
    void Sphere(Vector3 center, float radius, int rings = 6, int segments = 8,
                Color color = Color::white());
    // A prism whose cross-section (in the xy plane, counter-clockwise seen from +z) is extruded
    // from z = -depth/2 to +depth/2.
    void Prism(const std::vector<Vector2>& outline, float depth, Color color = Color::white());
    void Triangle(Vector3 a, Vector3 b, Vector3 c, Color color = Color::white());
    void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color color = Color::white());
    void Append(const MeshData& other);

    MeshData Build();

private:
    Vector3 Place(Vector3 p) const;
    Vector3 PlaceNormal(Vector3 n) const;
    MeshData data_;
    Vector3 offset_;
    Quaternion rotation_;
    Vector3 scale_ = Vector3::one();
};

// One line of a mesh table: the id renderers name ("item/shield") and its builder.
struct MeshEntry {
    std::string id;
    std::function<MeshData()> build;
};

// The scene's meshes by id. The scene assembly hands over its table whole (content/MeshTable.h);
// meshes made from authored data (a sword's look, a road piece) are added as it reads them. A
// mesh is built on first use and kept until the next scene's table replaces it. Unknown ids fall
// back to a unit cube with one log line.
//
//   const MeshData& shield = MeshLibrary::Get("item/shield");
namespace MeshLibrary {
// Makes `entries` the table, in place of the last scene's. An id listed twice is refused with an
// error naming it, and its first entry stays; false when any was refused.
bool Use(std::vector<MeshEntry> entries);
// Adds `entry` unless the table holds its id already; then the first builder stands (a mesh may
// have been built and drawn from it) and the result is false.
bool Add(MeshEntry entry);
bool Has(const std::string& id);
const MeshData& Get(const std::string& id);
// Bumped whenever the table is replaced, so renderers can drop stale buffers.
int generation();
// While one lives, a table made by Use, and entries added to it, take the meshes the last table
// had built under the same ids, when that table was made under one too and the entry was not
// added from outside: for a scene built again from the same content (the fuzzers' reset), whose
// builders give the same meshes.
class KeepBuilt {
public:
    KeepBuilt();
    ~KeepBuilt();
    KeepBuilt(const KeepBuilt&) = delete;
    KeepBuilt& operator=(const KeepBuilt&) = delete;
};
}  // namespace MeshLibrary
