#pragma once
#include <string>
#include <unordered_map>

#include "platform/backend/gl/Gl.h"
#include "platform/math/Vector.h"

struct MeshData;

// One vertex array per mesh: position, normal and colour per vertex; the per-instance attributes
// (matrix columns, colour, material parameters) are pointed at the frame's instance buffer by
// the draw code.
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei indexCount = 0;
    GLenum indexType = GL_UNSIGNED_SHORT;
    Vector3 boundsMin, boundsMax;
};

namespace VertexSlot {
enum : GLuint { Position = 0, Normal = 1, Color = 2, Model = 3, InstanceColor = 7, Params = 8 };
}

// Meshes are uploaded once per id; a new MeshLibrary generation drops every buffer.
class MeshCache {
public:
    ~MeshCache() { Clear(); }
    // Drops every buffer when the library's generation moved; call before the frame's first Get.
    void BeginFrame();
    const GpuMesh& Get(const std::string& id);
    // Uploads a mesh that is not in the library (sky, particles, shadows).
    static GpuMesh Upload(const MeshData& data);
    static void Release(GpuMesh& mesh);
    void Clear();
    size_t size() const { return meshes_.size(); }

private:
    std::unordered_map<std::string, GpuMesh> meshes_;
    int generation_ = -1;
};
