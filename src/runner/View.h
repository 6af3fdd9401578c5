#pragma once
#include <array>

#include "platform/math/Vector.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

class Camera;
class ParticleSystem;
class Transform;

// The camera rig. The root follows `followTarget` with spring smoothing and turns to face
// `forwardTarget`, pitched by `angle`; the camera, a child of the root, is moved by a short tween
// to the anchor of each game state, its offset scaled by `zoom`. A grown blade pulls the camera
// further back along that offset (see `PullFor`), so the runner keeps its place on the screen.
class View : public Behaviour {
public:
    SABRE_COMPONENT(View, Behaviour);
    Camera* cam = nullptr;
    Handle<GameObject> followTarget;
    float followTime = 0.25f;
    Vector3 forwardTarget;
    float turnTime = 0.5f;
    float zoom = 1.0f;
    float angle = 0.0f;
    // Camera anchors, children of the root: only their local poses are read.
    Transform* start = nullptr;
    Transform* run = nullptr;
    Transform* fail = nullptr;
    Transform* finish = nullptr;
    Transform* bonus = nullptr;
    Transform* complete = nullptr;
    ParticleSystem* fever = nullptr;

    // Moves the camera to the current state's anchor over `duration` seconds.
    void UpdateState(float duration);
    void UpdateZoom(int zoomSetting);
    void ShowFever();
    // Stops the camera's move and starts one to `anchor`'s pose (offset scaled by the zoom).
    void Look(Transform* anchor, float duration);

    // The zoom factor of a zoom setting (0, 1 or 2; others are put on the nearest).
    float ZoomFactor(int zoomSetting) const;
    float turn() const { return turn_; }
    // How far a blade of this scale pushes the camera out along its offset: 1 up to a blade of
    // power 10, then growing, and capped so that the runner stays a readable size.
    static float PullFor(float bladeScale);
    // A short shake of the camera, `degrees` at its strongest, fading over a quarter second of
    // real time; a stronger shake already running wins.
    void Shake(float degrees);
    float shake() const { return shake_; }
    float pull() const { return pull_; }
    // The camera's pose as the state's move leaves it, before the blade's pull.
    Transform* pose() const { return pose_; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void SetFeverShown(bool shown);
    // The anchor of the current game state; null where the camera stays put.
    Transform* AnchorForState() const;
    // The visible scale of the current player's blade; 1 when there is none.
    float BladeScale() const;
    void PlaceCamera(float dt);

    Vector3 velocity_;
    float turn_ = 0.0f;
    float turnVelocity_ = 0.0f;
    std::array<float, 3> zooms_ = {1.2f, 1.0f, 0.8f};
    float feverZoom_ = 1.2f;
    Transform* pose_ = nullptr;
    float pull_ = 1.0f;
    float pullVelocity_ = 0.0f;
    float pullTime_ = 0.5f;
    float shake_ = 0.0f;      // degrees now, fading to 0
    float shakeFade_ = 0.0f;  // degrees a second
};
