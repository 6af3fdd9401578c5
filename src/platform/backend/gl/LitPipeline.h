#pragma once
#include <unordered_map>
#include <vector>

#include "platform/backend/gl/GlMath.h"
#include "platform/backend/gl/GlShader.h"
#include "platform/backend/gl/Lighting.h"
#include "platform/backend/gl/MeshCache.h"
#include "platform/math/Color.h"

// Draws lit, fogged meshes instanced: every mesh drawn this frame is one draw call for its
// opaque instances (and one per run of transparent instances after sorting), whatever the
// number of objects using it.
class LitPipeline {
public:
    bool Init();
    void Begin(const Mat4& viewProjection, Vector3 cameraPosition, const SceneLighting& lighting);
    // After Begin: instances added as see-through thin out in front of `focus` (Camera::focus).
    void SetFocus(Vector3 focus);
    void Add(const GpuMesh& mesh, const Mat4& model, Color color, float emission, float gloss,
             bool transparent, bool seeThrough = false);
    void DrawOpaque();
    void DrawTransparent();

private:
    struct Instance {
        float model[16];
        float color[4];
        float params[4];
    };
    struct Batch {
        const GpuMesh* mesh;
        std::vector<Instance> instances;
    };
    struct Transparent {
        const GpuMesh* mesh;
        Instance instance;
        float depth;
    };
    void SetUniforms();
    void Draw(const GpuMesh& mesh, const Instance* instances, size_t count);

    GlShader shader_;
    GLuint instanceBuffer_ = 0;
    std::vector<Batch> batches_;
    std::unordered_map<const GpuMesh*, size_t> batchIndex_;
    std::vector<Transparent> transparent_;
    std::vector<Transparent> sortedTransparent_;  // kept between frames
    std::vector<Instance> scratch_;
    std::vector<size_t> order_;
    Mat4 viewProjection_;
    Vector3 camera_;
    SceneLighting lighting_;
    bool hasFocus_ = false;
    Vector3 focus_;
};
