#pragma once
#include <vector>

#include "platform/backend/gl/BlobShadows.h"
#include "platform/backend/gl/Font.h"
#include "platform/backend/gl/GlMath.h"
#include "platform/backend/gl/Lighting.h"
#include "platform/backend/gl/LitPipeline.h"
#include "platform/backend/gl/MeshCache.h"
#include "platform/backend/gl/Sky.h"
#include "platform/backend/gl/WorldText.h"

class Camera;
class GameObject;
class Scene;

// A camera's view of the world: where it is, what it sees and how it is lit.
struct RenderView {
    Vector3 position;
    Quaternion rotation;
    float fieldOfView = 60, aspect = 1, nearClip = 0.3f, farClip = 300;
    Mat4 viewProjection;
    SceneLighting lighting;
    bool hasFocus = false;  // see `Camera::focus`
    Vector3 focus;

    static RenderView Of(const Camera& camera, float aspect);
    static RenderView LookingAt(Vector3 position, Quaternion rotation, float fieldOfView,
                                float aspect, float nearClip, float farClip);
};

// Draws the 3D world: sky, every active mesh renderer instanced by mesh, blob shadows, the active
// particle systems' pieces, transparent meshes back to front and world-space text. Drawing
// changes nothing in the scene.
class SceneRenderer {
public:
    bool Init(const FontSet* fonts);
    void Render(Scene& scene, const RenderView& view, int width, int height);
    // One object tree, whatever its active flag, on a transparent background (product icons).
    void RenderObject(GameObject& root, const RenderView& view);
    MeshCache& meshes() { return meshes_; }
    void setDestinationAlpha(bool available) { destinationAlpha_ = available; }

private:
    void Gather(GameObject& object, const float planes[6][4], bool shadows);
    void GatherTree(GameObject& object, const float planes[6][4]);

    const FontSet* fonts_ = nullptr;
    bool destinationAlpha_ = true;
    MeshCache meshes_;
    LitPipeline lit_;
    SkyPass sky_;
    BlobShadows shadows_;
    WorldText text_;
    std::vector<WorldBox> ground_;
    std::vector<class ParticleSystem*> systems_;
};
