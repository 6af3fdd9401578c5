#include "platform/animation/CharacterRig.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/math/Mathf.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace {
enum Part {
    Hips,
    Spine,
    Head,
    UpperL,
    UpperR,
    ForeL,
    ForeR,
    HandL,
    HandR,
    ThighL,
    ThighR,
    ShinL,
    ShinR,
    PartCount
};

// The animator's parameter names, made once rather than as a string each frame.
const std::string kRun = "Run", kLook = "Look", kHit = "Hit", kJump = "Jump", kWin = "Win";
float Approach(float current, float target, float rate, float dt) {
    return Mathf::MoveTowards(current, target, rate * dt);
}
}  // namespace

std::vector<Transform*> CharacterRig::parts() const {
    return {hips,  spine, head,   upperArmL, upperArmR, forearmL, forearmR,
            handL, handR, thighL, thighR,    shinL,     shinR};
}

void CharacterRig::CaptureRestPose() {
    rest_.clear();
    for (Transform* t : parts())
        rest_.push_back({t, t ? t->localPosition() : Vector3{},
                         t ? t->localRotation() : Quaternion::identity()});
}

void CharacterRig::SetLocal(int part, Quaternion delta, Vector3 offset) {
    const Rest& r = rest_[part];
    if (!r.transform) return;
    r.transform->SetLocalPositionAndRotation(r.position + offset, r.rotation * delta);
}

void CharacterRig::LateUpdate() {
    if (!animator || !animator->enabled) return;
    Pose(Time::deltaTime);
}

void CharacterRig::Pose(float dt) {
    if (!animator) return;
    if (rest_.size() != PartCount) CaptureRestPose();
    animator->AdvanceState(dt);
    float speed = animator->speed;
    dt *= speed;
    time_ += dt;

    float run = Mathf::Clamp01(animator->GetFloat(kRun));
    float look = Mathf::Clamp(animator->GetFloat(kLook), -1.0f, 1.0f);
    if (animator->ConsumeTrigger(kHit)) hitPulse_ = 1.0f;
    hitPulse_ = Approach(hitPulse_, 0.0f, 3.0f, dt);
    float hit = std::max(Mathf::Clamp01(animator->GetFloat(kHit)), hitPulse_);
    jump_ = Approach(jump_, animator->GetBool(kJump) ? 1.0f : 0.0f, 6.0f, dt);
    if (animator->ConsumeTrigger(kWin)) {
        winning_ = true;
        winTime_ = 0;
    }
    if (run > 0.05f) winning_ = false;
    win_ = Approach(win_, winning_ ? 1.0f : 0.0f, 5.0f, dt);
    winTime_ += dt;

    // The cycle keeps its phase while slowing down, so stopping never snaps the legs.
    phase_ = Mathf::Repeat(phase_ + dt * runCadence * 2 * Mathf::PI * std::max(run, 0.0f),
                           2 * Mathf::PI);
    float s = std::sin(phase_), c = std::cos(phase_);
    float breathe = std::sin(time_ * 2.2f) * (1 - run);

    // Run cycle and idle.
    float thigh = 48 * run * s;
    float kneeL = run * (12 + 62 * std::max(0.0f, std::cos(phase_ - 0.4f)));
    float kneeR = run * (12 + 62 * std::max(0.0f, std::cos(phase_ - 0.4f + Mathf::PI)));
    float arm = 42 * run * s;
    float elbow = 18 + 72 * run;
    float bob = run * 0.05f * (1 - std::fabs(c)) - run * 0.04f;
    float lean = 14 * run + breathe * 1.5f;
    float hipYaw = 9 * run * s;
    float torsoYaw = -11 * run * s + 30 * look;

    // Jump: knees up, arms ready.
    thigh = Mathf::LerpUnclamped(thigh, 0, jump_);
    float jumpThigh = -70 * jump_, jumpKnee = 95 * jump_;
    // Win: arms up in a V with little hops.
    float winSway = std::sin(winTime_ * 7.0f);
    float hop = win_ * 0.12f * std::fabs(winSway);

    float hipsUp = bob * (1 - jump_) + hop + 0.08f * jump_;
    SetLocal(Hips, euler_[0](0, hipYaw * (1 - jump_), 0), {0, hipsUp, 0});
    SetLocal(Spine, euler_[1](lean * (1 - win_) - 8 * hit + 10 * jump_ - 6 * win_, torsoYaw, 0));
    SetLocal(Head, euler_[2](-lean * 0.5f + 4 * breathe, -torsoYaw * 0.4f, 0));

    float upperL = Mathf::LerpUnclamped(arm, -150, hit);
    float upperR = Mathf::LerpUnclamped(-arm, -150, hit);
    upperL = Mathf::LerpUnclamped(upperL, -60, jump_ * (1 - hit));
    upperR = Mathf::LerpUnclamped(upperR, -60, jump_ * (1 - hit));
    upperL = Mathf::LerpUnclamped(upperL, -165, win_);
    upperR = Mathf::LerpUnclamped(upperR, -165, win_);
    float spreadArms = -8 - 22 * win_ - 3 * breathe;
    SetLocal(UpperL, euler_[3](upperL, 0, spreadArms));
    SetLocal(UpperR, euler_[4](upperR, 0, -spreadArms));
    float elbowBend = Mathf::LerpUnclamped(elbow, 20, std::max(hit, win_));
    const Quaternion bend = euler_[5](-elbowBend, 0, 0);
    SetLocal(ForeL, bend);
    SetLocal(ForeR, bend);
    SetLocal(HandL, Quaternion::identity());
    SetLocal(HandR, Quaternion::identity());

    float winLegs = win_ * 10 * winSway;
    SetLocal(ThighL, euler_[6](-thigh + jumpThigh - winLegs, 0, -2));
    SetLocal(ThighR, euler_[7](thigh + jumpThigh + winLegs, 0, 2));
    SetLocal(ShinL, euler_[8](kneeL * (1 - jump_) + jumpKnee, 0, 0));
    SetLocal(ShinR, euler_[9](kneeR * (1 - jump_) + jumpKnee, 0, 0));

    // Hands to the goals the game sets (the sword's grip).
    animator->RunIKPass();
    SolveArm(upperArmR, forearmR, handR, 1, 1.0f);
    SolveArm(upperArmL, forearmL, handL, 0, -1.0f);
}

void CharacterRig::SolveArm(Transform* upper, Transform* fore, Transform* hand, int goalIndex,
                            float side) {
    if (!upper || !fore || !hand) return;
    const Animator::IKGoal& goal =
        animator->ikGoal(goalIndex == 0 ? AvatarIKGoal::LeftHand : AvatarIKGoal::RightHand);
    float wp = Mathf::Clamp01(goal.positionWeight), wr = Mathf::Clamp01(goal.rotationWeight);
    if (wp > 0) {
        Vector3 s = upper->position(), e = fore->position(), h = hand->position();
        float a = (e - s).magnitude(), b = (h - e).magnitude();
        Vector3 target = Vector3::LerpUnclamped(h, goal.position, wp);
        Vector3 toTarget = target - s;
        float d = toTarget.magnitude();
        if (a > 1e-4f && b > 1e-4f && d > 1e-4f) {
            Vector3 dir = toTarget / d;
            d = Mathf::Clamp(d, std::fabs(a - b) + 1e-3f, a + b - 1e-3f);
            // Elbows bend down, out and back from the torso.
            Transform* torso = spine ? spine : upper->parent();
            Vector3 hint = torso ? torso->rotation() * Vector3{side * 0.7f, -1.0f, -0.8f}
                                 : Vector3{side * 0.7f, -1.0f, -0.8f};
            Vector3 perp = hint - dir * Vector3::Dot(hint, dir);
            if (perp.sqrMagnitude() < 1e-6f) perp = Vector3::Cross(dir, Vector3::right());
            perp = perp.normalized();
            float cosA = Mathf::Clamp((a * a + d * d - b * b) / (2 * a * d), -1.0f, 1.0f);
            float sinA = std::sqrt(std::max(0.0f, 1 - cosA * cosA));
            Vector3 elbow = s + dir * (a * cosA) + perp * (a * sinA);
            upper->setRotation(Quaternion::FromToRotation(e - s, elbow - s) * upper->rotation());
            Vector3 e2 = fore->position(), h2 = hand->position();
            Vector3 reach = s + dir * d;
            fore->setRotation(Quaternion::FromToRotation(h2 - e2, reach - e2) * fore->rotation());
        }
    }
    if (wr > 0) hand->setRotation(Quaternion::Slerp(hand->rotation(), goal.rotation, wr));
}
