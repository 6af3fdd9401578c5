/*
 * Poses a character from its animator's parameters in two stages. Pose advances the timers and
 * blends, stores the frame's inputs in pending_ and defers the joints to this rig; Settle does the
 * costly part later, first setting the joints and then reaching the arms to their goals. If a new
 * Pose comes before Settle, the older inputs are simply overwritten. All rotations start from the
 * rest pose, so it must be captured before anything is posed.
 */
#include "platform/animation/CharacterRig.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/math/Mathf.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace {
// Indices into rest_, which is filled from parts(): the two orders must match, or a joint gets
// another's rotation.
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
// The rate is per second: at 3, a full blend takes a third of a second.
float Approach(float current, float target, float rate, float dt) {
    return Mathf::MoveTowards(current, target, rate * dt);
}
}  // namespace

std::vector<Transform*> CharacterRig::parts() const {
    return {hips,  spine, head,   upperArmL, upperArmR, forearmL, forearmR,
            handL, handR, thighL, thighR,    shinL,     shinR};
}

void CharacterRig::CaptureRestPose() {
    if (pending_.joints || pending_.hands) Settle();  // before the list it settles by is rebuilt
    rest_.clear();
    // A missing joint still takes a slot, which keeps the later indices in line; SetLocal skips
    // it.
    for (Transform* t : parts())
        rest_.push_back({t, t ? t->localPosition() : Vector3{},
                         t ? t->localRotation() : Quaternion::identity()});
}

// Works from the rest pose and not from the current one, so nothing builds up over frames. The
// delta is multiplied on the right, which turns the joint about its own rest axes.
void CharacterRig::SetLocal(int part, Quaternion delta, Vector3 offset) {
    const Rest& r = rest_[part];
    if (!r.transform) return;
    r.transform->SetLocalPositionAndRotation(r.position + offset, r.rotation * delta);
}

void CharacterRig::LateUpdate() {
    if (!animator || !animator->enabled) return;
    Pose(Time::deltaTime);
}

// Settling releases the joints, so none is left deferred to a rig that is gone.
void CharacterRig::OnDestroy() {
    if (pending_.joints || pending_.hands) Settle();
}

void CharacterRig::Pose(float dt) {
    if (!animator) return;
    if (rest_.size() != PartCount) CaptureRestPose();
    // Takes the unscaled time, because AdvanceState applies the speed itself; after the scaling
    // below it would count twice.
    animator->AdvanceState(dt);
    float speed = animator->speed;
    dt *= speed;
    time_ += dt;

    float run = Mathf::Clamp01(animator->GetFloat(kRun));
    float look = Mathf::Clamp(animator->GetFloat(kLook), -1.0f, 1.0f);
    // The trigger and the float share a name but are stored apart. The trigger gives a pulse that
    // fades in a third of a second, the float can hold the pose, and the larger one counts.
    if (animator->ConsumeTrigger(kHit)) hitPulse_ = 1.0f;
    hitPulse_ = Approach(hitPulse_, 0.0f, 3.0f, dt);
    float hit = std::max(Mathf::Clamp01(animator->GetFloat(kHit)), hitPulse_);
    jump_ = Approach(jump_, animator->GetBool(kJump) ? 1.0f : 0.0f, 6.0f, dt);
    if (animator->ConsumeTrigger(kWin)) {
        winning_ = true;
        winTime_ = 0;
    }
    // Running ends the win pose, even one triggered in this same frame; the trigger is used up all
    // the same.
    if (run > 0.05f) winning_ = false;
    win_ = Approach(win_, winning_ ? 1.0f : 0.0f, 5.0f, dt);
    winTime_ += dt;

    // The cycle keeps its phase while slowing down, so stopping never snaps the legs.
    phase_ = Mathf::Repeat(phase_ + dt * runCadence * 2 * Mathf::PI * std::max(run, 0.0f),
                           2 * Mathf::PI);

    // This frame's pose replaces one that nobody looked at.
    Pending& p = pending_;
    p.run = run, p.look = look, p.hit = hit, p.jump = jump_, p.win = win_;
    p.phase = phase_, p.time = time_, p.winTime = winTime_;
    p.joints = true;
    p.hands = false;
    DeferParts();
    // Hands to the goals the game sets (the sword's grip). A pass that looks at the parts sees
    // them with the joints set, as they are before the hands reach.
    animator->RunIKPass();
    p.goals[0] = animator->ikGoal(AvatarIKGoal::LeftHand);
    p.goals[1] = animator->ikGoal(AvatarIKGoal::RightHand);
    // The arms may be solved after the body has moved on, so they are solved against the rig's
    // place as it is now, when the goals were given.
    p.frame = transform()->world();
    p.hands = true;
    // Deferred again, since reading a joint during the IK pass may have settled it.
    DeferParts();
    // Not live, a rig may be destroyed without OnDestroy: no pose is left waiting on it.
    if (!isActiveAndEnabled()) Settle();
}

void CharacterRig::DeferParts() {
    for (const Rest& r : rest_)
        if (r.transform) r.transform->Defer(this);
}

void CharacterRig::Settle() {
    for (const Rest& r : rest_)
        if (r.transform) r.transform->Settled();
    // Each flag is cleared before its work, so a nested call finds nothing to do. Joints go before
    // hands because the reach starts from the posed arm.
    if (pending_.joints) {
        pending_.joints = false;
        SetJoints();
    }
    if (pending_.hands) {
        pending_.hands = false;
        SolveArm(upperArmR, forearmR, handR, pending_.goals[1], 1.0f);
        SolveArm(upperArmL, forearmL, handL, pending_.goals[0], -1.0f);
    }
}

// Angles are in degrees, and a negative x angle swings a limb forward. Each arm moves against the
// leg on its own side.
void CharacterRig::SetJoints() {
    const Pending& p = pending_;
    const float run = p.run, look = p.look, hit = p.hit, jump = p.jump, win = p.win;
    float s = std::sin(p.phase), c = std::cos(p.phase);
    float breathe = std::sin(p.time * 2.2f) * (1 - run);

    // Run cycle and idle.
    float thigh = 48 * run * s;
    // At full run a knee bends between 12 and 74 degrees, most while its leg swings forward; the
    // right one is half a cycle behind.
    float kneeL = run * (12 + 62 * std::max(0.0f, std::cos(p.phase - 0.4f)));
    float kneeR = run * (12 + 62 * std::max(0.0f, std::cos(p.phase - 0.4f + Mathf::PI)));
    float arm = 42 * run * s;
    float elbow = 18 + 72 * run;
    float bob = run * 0.05f * (1 - std::fabs(c)) - run * 0.04f;
    float lean = 14 * run + breathe * 1.5f;
    float hipYaw = 9 * run * s;
    float torsoYaw = -11 * run * s + 30 * look;

    // Jump: knees up, arms ready.
    thigh = Mathf::LerpUnclamped(thigh, 0, jump);
    float jumpThigh = -70 * jump, jumpKnee = 95 * jump;
    // Win: arms up in a V with little hops.
    float winSway = std::sin(p.winTime * 7.0f);
    float hop = win * 0.12f * std::fabs(winSway);

    float hipsUp = bob * (1 - jump) + hop + 0.08f * jump;
    SetLocal(Hips, euler_[0](0, hipYaw * (1 - jump), 0), {0, hipsUp, 0});
    SetLocal(Spine, euler_[1](lean * (1 - win) - 8 * hit + 10 * jump - 6 * win, torsoYaw, 0));
    // The head undoes part of the torso's turn: with look at 1 and no run, the torso turns 30
    // degrees and the head -12, so the face ends at 18.
    SetLocal(Head, euler_[2](-lean * 0.5f + 4 * breathe, -torsoYaw * 0.4f, 0));

    // The order sets the priority: a hit overrides the run and holds off the jump, and the win
    // comes last and overrides them all.
    float upperL = Mathf::LerpUnclamped(arm, -150, hit);
    float upperR = Mathf::LerpUnclamped(-arm, -150, hit);
    upperL = Mathf::LerpUnclamped(upperL, -60, jump * (1 - hit));
    upperR = Mathf::LerpUnclamped(upperR, -60, jump * (1 - hit));
    upperL = Mathf::LerpUnclamped(upperL, -165, win);
    upperR = Mathf::LerpUnclamped(upperR, -165, win);
    float spreadArms = -8 - 22 * win - 3 * breathe;
    SetLocal(UpperL, euler_[3](upperL, 0, spreadArms));
    SetLocal(UpperR, euler_[4](upperR, 0, -spreadArms));
    float elbowBend = Mathf::LerpUnclamped(elbow, 20, std::max(hit, win));
    const Quaternion bend = euler_[5](-elbowBend, 0, 0);
    SetLocal(ForeL, bend);
    SetLocal(ForeR, bend);
    SetLocal(HandL, Quaternion::identity());
    SetLocal(HandR, Quaternion::identity());

    float winLegs = win * 10 * winSway;
    SetLocal(ThighL, euler_[6](-thigh + jumpThigh - winLegs, 0, -2));
    SetLocal(ThighR, euler_[7](thigh + jumpThigh + winLegs, 0, 2));
    SetLocal(ShinL, euler_[8](kneeL * (1 - jump) + jumpKnee, 0, 0));
    SetLocal(ShinR, euler_[9](kneeR * (1 - jump) + jumpKnee, 0, 0));
}

// Climbs by local values and stops at the rig, where the saved frame stands in for its present
// place.
WorldPose CharacterRig::WorldOf(const Transform* t) const {
    if (t == transform()) return pending_.frame;
    const Transform* parent = t->parent();
    if (!parent) return {t->localPosition(), t->localRotation(), t->localScale()};
    return WorldOf(parent).Child(t->localPosition(), t->localRotation(), t->localScale());
}

void CharacterRig::SetWorldRotation(Transform* t, Quaternion rotation) {
    // Transform::setRotation, with the parent's rotation as the frame had it.
    const Transform* parent = t->parent();
    t->setLocalRotation(parent ? Quaternion::Inverse(WorldOf(parent).rotation) * rotation
                               : rotation);
}

// Two-bone reach: places the elbow by the law of cosines, then turns each bone towards it. With
// bones 0.33 and 0.31 and a target 0.5 away, cosA is about 0.80, so the elbow lies 0.26 along the
// line to the target and 0.20 to the side.
void CharacterRig::SolveArm(Transform* upper, Transform* fore, Transform* hand,
                            const Animator::IKGoal& goal, float side) {
    if (!upper || !fore || !hand) return;
    float wp = Mathf::Clamp01(goal.positionWeight), wr = Mathf::Clamp01(goal.rotationWeight);
    if (wp > 0) {
        Vector3 s = WorldOf(upper).position, e = WorldOf(fore).position, h = WorldOf(hand).position;
        float a = (e - s).magnitude(), b = (h - e).magnitude();
        Vector3 target = Vector3::LerpUnclamped(h, goal.position, wp);
        Vector3 toTarget = target - s;
        float d = toTarget.magnitude();
        if (a > 1e-4f && b > 1e-4f && d > 1e-4f) {
            Vector3 dir = toTarget / d;
            // Keeps the triangle possible: those bones reach from 0.021 to 0.639. For a goal
            // further off, the arm points at it, almost straight.
            d = Mathf::Clamp(d, std::fabs(a - b) + 1e-3f, a + b - 1e-3f);
            // Elbows bend down, out and back from the torso.
            Transform* torso = spine ? spine : upper->parent();
            Vector3 hint = torso ? WorldOf(torso).rotation * Vector3{side * 0.7f, -1.0f, -0.8f}
                                 : Vector3{side * 0.7f, -1.0f, -0.8f};
            // Only the part of the hint square to the reach can move the elbow; if the two are
            // parallel, another axis is used.
            Vector3 perp = hint - dir * Vector3::Dot(hint, dir);
            if (perp.sqrMagnitude() < 1e-6f) perp = Vector3::Cross(dir, Vector3::right());
            perp = perp.normalized();
            float cosA = Mathf::Clamp((a * a + d * d - b * b) / (2 * a * d), -1.0f, 1.0f);
            float sinA = std::sqrt(std::max(0.0f, 1 - cosA * cosA));
            Vector3 elbow = s + dir * (a * cosA) + perp * (a * sinA);
            SetWorldRotation(
                upper, Quaternion::FromToRotation(e - s, elbow - s) * WorldOf(upper).rotation);
            // Read again, because turning the upper arm has moved both.
            Vector3 e2 = WorldOf(fore).position, h2 = WorldOf(hand).position;
            Vector3 reach = s + dir * d;
            SetWorldRotation(
                fore, Quaternion::FromToRotation(h2 - e2, reach - e2) * WorldOf(fore).rotation);
        }
    }
    // After the reach, as turning the arm carries the hand along.
    if (wr > 0)
        SetWorldRotation(hand, Quaternion::Slerp(WorldOf(hand).rotation, goal.rotation, wr));
}
