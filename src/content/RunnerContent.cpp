#include "content/RunnerContent.h"

#include "content/SceneContext.h"
#include "core/Game.h"
#include "platform/math/Quaternion.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "runner/Control.h"
#include "runner/View.h"

namespace {
// An anchor given by the camera's pose in the level's frame (root unpitched, facing the road);
// stored under the pitched root.
Transform* Anchor(Transform* root, const char* name, Vector3 offset, Vector3 euler) {
    Transform* anchor = NewObject(name, root)->transform();
    Quaternion unpitch = Quaternion::Euler(-kViewAngle, 0.0f, 0.0f);
    anchor->setLocalPosition(unpitch * offset);
    anchor->setLocalRotation(unpitch * Quaternion::Euler(euler));
    return anchor;
}
}  // namespace

View* BuildViewRig(float aspect) {
    GameObject* rig = NewObject("View");
    Transform* root = rig->transform();
    auto* view = rig->AddComponent<View>();
    view->angle = kViewAngle;

    // Behind and above, looking down the road: the sword's reach at power 10 and the road's
    // edges stay inside the narrower screen at its zoom.
    view->run = Anchor(root, "run", {0.0f, 10.5f, -10.0f}, {32.0f, 0.0f, 0.0f});
    // Closer and lower, the character in the lower half under the menu's title.
    view->start = Anchor(root, "start", {0.0f, 7.0f, -8.5f}, {28.0f, 0.0f, 0.0f});
    // Looking ahead a little, so the fallen character lies below the revive button.
    view->fail = Anchor(root, "fail", {0.0f, 8.0f, -7.0f}, {34.0f, 0.0f, 0.0f});
    // From the right side, so the tower of score blocks below the character shows; level with
    // the character, so even pulled out by a grown blade it stays ahead of the finish banner.
    view->finish = Anchor(root, "finish", {8.5f, 5.0f, 0.4f}, {31.0f, -84.0f, 0.0f});
    view->bonus = Anchor(root, "bonus", {5.0f, 2.0f, -7.0f}, {10.0f, -35.0f, 0.0f});
    // In front and to the right, looking back at the character as it cheers: clear of the tower
    // the Build finish leaves standing ahead of it.
    view->complete = Anchor(root, "complete", {4.0f, 2.8f, 4.5f}, {4.0f, -138.0f, 0.0f});

    GameObject* cameraObject = NewObject("Camera", root);
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->fieldOfView = kFieldOfView;
    camera->aspect = aspect;
    cameraObject->transform()->setLocalPosition(view->start->localPosition());
    cameraObject->transform()->setLocalRotation(view->start->localRotation());
    view->cam = camera;

    GameObject* fever = NewObject("Fever", cameraObject->transform());
    fever->transform()->setLocalPosition({0.0f, -2.0f, 6.0f});
    auto* particles = fever->AddComponent<ParticleSystem>();
    particles->look = ParticleSystem::Look::Fever;
    particles->color = Color::Hex(0xff7a1a);
    particles->loop = true;
    particles->rate = 40.0f;
    particles->startSpeed = 3.0f;
    particles->lifetime = 1.2f;
    particles->spread = 80.0f;
    particles->gravity = -0.2f;
    view->fever = particles;
    return view;
}

void BuildRunner(SceneContext& context) {
    NewObject("Control")->AddComponent<Control>();
    const GameSceneOptions& options = context.options;
    float aspect = options.screenHeight > 0 ? static_cast<float>(options.screenWidth) /
                                                  static_cast<float>(options.screenHeight)
                                            : 0.5625f;
    View* view = BuildViewRig(aspect);
    if (context.game) context.game->view = view;
}
