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

// Meshes by id. Content registers a builder per id at start-up; a mesh is built on first use and
// kept. Unknown ids fall back to a unit cube with one log line.
namespace MeshLibrary {
void Register(const std::string& id, std::function<MeshData()> builder);
bool Has(const std::string& id);
const MeshData& Get(const std::string& id);
// Bumped whenever a registration replaces a mesh, so renderers can drop stale buffers.
int generation();
}  // namespace MeshLibrary
