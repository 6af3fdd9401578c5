#pragma once
#include <vector>

#include "platform/backend/gl/GlMath.h"
#include "platform/backend/gl/GlShader.h"
#include "platform/math/Vector.h"

struct GpuMesh;

// World-space boxes of what the frame draws, kept to place shadows and let pieces land.
struct WorldBox {
    Vector3 min, max;
};

// Soft shadows on the ground: each caster drops an ellipse of its footprint (the box of its mesh
// seen from above) onto the surface below it. The ellipses gather in the framebuffer's alpha by
// their maximum, so overlapping parts (a character's limbs, the sword in its hands) darken the
// ground once, and one pass then shades the ground by that alpha.
class BlobShadows {
public:
    bool Init();
    void Begin() { casters_.clear(); }
    void AddCaster(const Mat4& model, const GpuMesh& mesh);
    // `ground` lists the opaque surfaces the shadows may fall on. Leaves alpha at 1 everywhere.
    void Draw(const Mat4& viewProjection, const std::vector<WorldBox>& ground, int width,
              int height, bool destinationAlpha);

    // Height of the highest surface top under (x, z) not above `maxY`; false when there is none.
    static bool GroundBelow(const std::vector<WorldBox>& ground, float x, float z, float maxY,
                            float& y);

private:
    struct Caster {
        Vector3 center, axisA, axisB;  // footprint half-axes, horizontal
        float bottom;
    };
    GlShader mask_, shade_;
    GLuint vao_ = 0, vbo_ = 0, emptyVao_ = 0;
    std::vector<Caster> casters_;
    std::vector<float> vertices_;
};
