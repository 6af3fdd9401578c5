#pragma once
#include <cstdint>
#include <vector>

#include "platform/backend/gl/Font.h"
#include "platform/backend/gl/GlMath.h"
#include "platform/backend/gl/GlShader.h"
#include "platform/backend/gl/Lighting.h"

class TextMesh;

// Text in the world (gate values, factor labels): laid in its object's x-y plane, centred on the
// object, read from the object's -z side, `size` world units per line. Fogged like the scene.
class WorldText {
public:
    bool Init();
    // `camera` turns the labels that face it.
    void Begin(Quaternion camera);
    void Add(const TextMesh& text, const FontSet& fonts);
    void Draw(const Mat4& viewProjection, Vector3 camera, const SceneLighting& lighting,
              const FontSet& fonts);

private:
    struct Vertex {
        float x, y, z, u, v;
        uint8_t r, g, b, a;
    };
    GlShader shader_;
    GLuint vao_ = 0, vbo_ = 0;
    std::vector<Vertex> vertices_[2];  // regular, bold
    Quaternion camera_;
};
