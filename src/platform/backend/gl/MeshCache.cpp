/*
 * Turns mesh data held on the CPU into OpenGL vertex arrays and buffers, and keeps one uploaded
 * copy per mesh id. A lookup uploads on the first request and returns the stored copy afterwards,
 * until a change of library generation empties the cache at the start of a frame. Uploading and
 * releasing also work alone, for meshes whose handles the caller owns. Uploads and releases that
 * delete something need a current GL context.
 */
#include "platform/backend/gl/MeshCache.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/Mesh.h"

namespace {
struct Vertex {
    float position[3];
    float normal[3];
    uint8_t color[4];
};
// Clamps first, then rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1.2 gives 255 instead of
// wrapping.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

void MeshCache::BeginFrame() {
    if (generation_ == MeshLibrary::generation()) return;
    Clear();
    generation_ = MeshLibrary::generation();
}

// The reference survives later insertions, since unordered_map never moves its elements, but it
// dangles after Clear.
const GpuMesh& MeshCache::Get(const std::string& id) {
    auto it = meshes_.find(id);
    if (it != meshes_.end()) return it->second;
    return meshes_.emplace(id, Upload(MeshLibrary::Get(id))).first->second;
}

GpuMesh MeshCache::Upload(const MeshData& data) {
    GpuMesh mesh;
    mesh.boundsMin = data.boundsMin;
    mesh.boundsMax = data.boundsMax;
    std::vector<Vertex> vertices(data.positions.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        Vertex& v = vertices[i];
        Vector3 p = data.positions[i];
        // Short or empty normal and colour arrays are allowed: the remaining vertices get an up
        // normal and white.
        Vector3 n = i < data.normals.size() ? data.normals[i] : Vector3::up();
        Color c = i < data.colors.size() ? data.colors[i] : Color::white();
        v = {
            {p.x, p.y, p.z}, {n.x, n.y, n.z}, {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}};
    }
    glGenVertexArrays(1, &mesh.vao);
    glBindVertexArray(mesh.vao);
    glGenBuffers(1, &mesh.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glBufferData(GL_ARRAY_BUFFER, vertices.size() * sizeof(Vertex), vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(VertexSlot::Position);
    glVertexAttribPointer(VertexSlot::Position, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(VertexSlot::Normal);
    glVertexAttribPointer(VertexSlot::Normal, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(VertexSlot::Color);
    // GL_TRUE maps the bytes 0 to 255 onto 0 to 1 for the shader.
    glVertexAttribPointer(VertexSlot::Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));

    // Instance attributes advance once per instance; their pointers are set per draw.
    for (GLuint slot = VertexSlot::Model; slot <= VertexSlot::Params; ++slot) {
        glEnableVertexAttribArray(slot);
        glVertexAttribDivisor(slot, 1);
    }

    glGenBuffers(1, &mesh.ebo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ebo);
    mesh.indexCount = static_cast<GLsizei>(data.indices.size());
    // With at most 65535 vertices the highest valid index is 65534, so 16 bits suffice and halve
    // the index buffer.
    if (vertices.size() <= 65535) {
        std::vector<uint16_t> small(data.indices.begin(), data.indices.end());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, small.size() * sizeof(uint16_t), small.data(),
                     GL_STATIC_DRAW);
        mesh.indexType = GL_UNSIGNED_SHORT;
    } else {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, data.indices.size() * sizeof(uint32_t),
                     data.indices.data(), GL_STATIC_DRAW);
        mesh.indexType = GL_UNSIGNED_INT;
    }
    // The vertex array records the element buffer binding, so it is unbound before other code can
    // bind a different one into it.
    glBindVertexArray(0);
    return mesh;
}

void MeshCache::Release(GpuMesh& mesh) {
    if (mesh.vao) glDeleteVertexArrays(1, &mesh.vao);
    if (mesh.vbo) glDeleteBuffers(1, &mesh.vbo);
    if (mesh.ebo) glDeleteBuffers(1, &mesh.ebo);
    // Zeroed handles make a second Release of the same mesh do nothing.
    mesh = GpuMesh{};
}

void MeshCache::Clear() {
    for (auto& [id, mesh] : meshes_) Release(mesh);
    meshes_.clear();
}
