/*
 * Drives the camera in layers that do not write over each other. The root glides after the follow
 * target and turns towards the wanted heading, while the separate pose node is tweened to the
 * anchor of the current game state. Every late update the camera takes that pose, moved out by the
 * blade's size and rotated by any shake. The zoom factor enters only when a new tween to an anchor
 * starts.
 */
#include "runner/View.h"

#include <algorithm>
#include <cmath>

#include "core/Data.h"
#include "core/Game.h"
#include "economy/Fever.h"
#include "platform/log/Check.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "runner/Player.h"
#include "runner/Sword.h"

namespace {
constexpr float kPortraitAspect = 0.5625f;  // 9:16, the screen the anchors were framed on

// Fever mode is bought per stored level and lapses when the level changes.
bool FeverOn() { return Fever::unlocked(); }

// The blade's scale at power 10 (the size the anchors were framed for) and the most the camera
// is pulled out: at twice the distance the runner is still a figure, not a speck.
constexpr float kFramedScale = 2.8f;
constexpr float kPullPerScale = 0.065f;
constexpr float kMaxPull = 1.9f;
}  // namespace

// Never closer than the framed distance: a blade at scale 2.8 or less gives 1, scale 10 gives 1 +
// 0.065 * 7.2 = 1.47, and the cap is reached at about 16.6.
float View::PullFor(float bladeScale) {
    return Mathf::Clamp(1.0f + kPullPerScale * (bladeScale - kFramedScale), 1.0f, kMaxPull);
}

void View::Awake() {
    Check::Wired("View", "content/RunnerContent.cpp",
                 {{"cam", cam},
                  {"start", start},
                  {"run", run},
                  {"fail", fail},
                  {"finish", finish},
                  {"bonus", bonus},
                  {"complete", complete},
                  {"fever", fever}});
    // The first launch picks the zoom from the screen shape: further away on taller screens.
    if (Data::Get("HasZoom", 0) == 0) {
        Data::Set("HasZoom", 1);
        float aspect = cam->aspect > 0.0f ? cam->aspect : kPortraitAspect;
        float r = kPortraitAspect / aspect;
        // An aspect of 0.75 gives r = 0.75 and setting 2; an aspect of 0.45 gives r = 1.25 and
        // setting 0. An unset aspect counts as 9:16 and gives 1.
        Data::setZoom(r < 1.0f ? 2 : r > 1.0f ? 0 : 1);
    }
    SetFeverShown(false);
    zoom = ZoomFactor(Data::zoom());
    // Starts at the camera's own pose, so the view does not jump before the first move to an
    // anchor.
    pose_ = NewObject("pose", transform())->transform();
    pose_->setLocalPosition(cam->transform()->localPosition());
    pose_->setLocalRotation(cam->transform()->localRotation());
}

float View::ZoomFactor(int zoomSetting) const {
    if (zoomSetting < 0 || zoomSetting >= static_cast<int>(zooms_.size())) {
        // A bad setting falls to the nearest end of the table, so the index below stays in range.
        int fixed = Mathf::Clamp(zoomSetting, 0, static_cast<int>(zooms_.size()) - 1);
        Log::Warning("View: zoom setting " + std::to_string(zoomSetting) +
                     " is not 0 to 2; using " + std::to_string(fixed));
        zoomSetting = fixed;
    }
    return zooms_[zoomSetting];
}

float View::BladeScale() const {
    Sword* sword = Game::activeSword();
    if (!sword || !sword->model) return 1.0f;
    // Read from the node rather than from the sword's power, so punches and temporary resizing
    // move the camera too.
    return std::fabs(sword->model->transform()->localScale().x);
}

// A weaker shake is dropped while a stronger one is still fading. The fade rate follows the
// strength, so each lasts 0.25 s: 2 degrees fade at 8 per second.
void View::Shake(float degrees) {
    if (degrees <= shake_) return;
    shake_ = degrees;
    shakeFade_ = degrees / 0.25f;
}

void View::PlaceCamera(float dt) {
    pull_ = Mathf::SmoothDamp(pull_, PullFor(BladeScale()), pullVelocity_, pullTime_, dt);
    Transform* camera = cam->transform();
    // Scaling the local position moves the camera out along the same line, keeping its viewing
    // direction.
    camera->setLocalPosition(pose_->localPosition() * pull_);
    Quaternion rotation = pose_->localRotation();
    if (shake_ > 0.0f) {
        // On real time, so it plays through a hit-stop; a fixed wobble rather than the shared
        // random generator, whose draws belong to the levels.
        float t = Time::unscaledTime;
        // Applied to a copy of the pose's rotation, so the wobble never builds up from frame to
        // frame.
        rotation = rotation * Quaternion::Euler(shake_ * std::sin(t * 71.0f),
                                                shake_ * std::sin(t * 53.0f + 1.3f), 0.0f);
        shake_ = std::max(0.0f, shake_ - Time::unscaledDeltaTime * shakeFade_);
    }
    camera->setLocalRotation(rotation);
}

void View::LateUpdate() {
    float dt = Time::deltaTime;
    // Comes before the target check, so anchor moves, pull and shake go on when there is nobody to
    // follow.
    PlaceCamera(dt);
    GameObject* target = followTarget.get();
    cam->hasFocus = target != nullptr;
    if (!target) return;
    Transform* root = transform();
    root->setPosition(Mathf::SmoothDamp(root->position(), target->transform()->position(),
                                        velocity_, followTime, dt));
    float heading = Vector3::SignedAngle(Vector3::forward(), forwardTarget, Vector3::up());
    // Takes the short way round: from 170 to -170 degrees it turns by 20, not 340.
    turn_ = Mathf::SmoothDampAngle(turn_, heading, turnVelocity_, turnTime, dt);
    root->setRotation(Quaternion::Euler(angle, turn_, 0.0f));
    // The runner's chest: what the blade must not hide.
    cam->focus = target->transform()->position() + Vector3::up() * 0.9f;
}

Transform* View::AnchorForState() const {
    Game* game = Game::active();
    GameState state = game ? game->state : GameState::Menu;
    switch (state) {
        case GameState::Menu:
            return start;
        case GameState::Run:
            return run;
        case GameState::Fail:
            return fail;
        case GameState::Finish:
            return finish;
        case GameState::Complete:
            return complete;
        case GameState::Bonus:
            return bonus;
        case GameState::Mystery:
            return complete;
        case GameState::Unlock:
        case GameState::Skin:
        case GameState::Build:
            // With null the pose is left alone, and a move already under way runs on.
            return nullptr;
    }
    return nullptr;
}

// With fever off, the zoom is read from the stored setting again, which drops the fever factor at
// the next state change.
void View::UpdateState(float duration) {
    if (!FeverOn()) {
        SetFeverShown(false);
        zoom = ZoomFactor(Data::zoom());
    }
    Transform* anchor = AnchorForState();
    if (anchor) Look(anchor, duration);
}

void View::Look(Transform* anchor, float duration) {
    if (!anchor) return;
    // An earlier move would otherwise go on pulling the pose towards its old anchor.
    Tween::Kill(pose_);
    Tween::LocalRotate(pose_, anchor->localEulerAngles(), duration).SetEase(Ease::Linear);
    Tween::LocalMove(pose_, anchor->localPosition() * zoom, duration).SetEase(Ease::Linear);
}

// With fever off, UpdateState replaces this zoom with the stored one, so the setting must be
// stored before the call.
void View::UpdateZoom(int zoomSetting) {
    zoom = ZoomFactor(zoomSetting);
    UpdateState(0.5f);
}

// Fever must already be unlocked here, or UpdateState hides the effect and resets the zoom at
// once.
void View::ShowFever() {
    SetFeverShown(true);
    zoom = ZoomFactor(Data::zoom()) * feverZoom_;
    UpdateState(0.25f);
}

void View::SetFeverShown(bool shown) {
    fever->gameObject()->SetActive(shown);
    if (shown) fever->Play();
}
