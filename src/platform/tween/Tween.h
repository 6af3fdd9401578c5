#pragma once
// Scripted motion: a tween moves one value of one object from what it finds when it starts
// (after its delay, or when its sequence reaches it) to an end value.
//
//   Tween::Move(transform, end, 0.5f).SetEase(Ease::OutBack).SetDelay(0.2f)
//       .OnComplete([this] { Arrived(); });
//   Tween::Kill(transform);                       // stop every tween on it, no callbacks
//   Tween::PunchScale(node, Vector3::one() * 0.25f, 0.25f, 1, 1.0f);
//   Tween::To([this] { return hit; }, [this](float v) { SetHit(v); }, 1.0f, 0.25f)
//       .SetLink(this).SetLoops(-1, LoopType::Yoyo);
//   Tween::DelayedCall(2.0f, [this] { button->interactable = true; }, this);
//
// Handles are small values; a handle whose tween finished, was killed or recycled reads as
// inactive and ignores every call. Tweens run on scaled game time unless SetUnscaled(). A tween
// whose linked object is destroyed stops with no callback. Callbacks are kept inline (no
// allocation): capture a pointer to your object rather than copies of big things.
// Tweens made during a frame's updates start counting time in the next frame.
#include <cmath>
#include <utility>

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenLink.h"
#include "platform/tween/TweenNode.h"

class Transform;

// What Tween and Sequence have in common.
class TweenRef {
public:
    bool IsActive() const { return node() != nullptr; }
    explicit operator bool() const { return IsActive(); }
    // Stops without the completion callback; with `complete` it first jumps to the end.
    void Kill(bool complete = false);
    // Jumps to the end (a sequence fires the callbacks it passes) and runs the completion.
    void Complete();
    // Length without the delay; with loops, the whole run (infinity for endless loops).
    float Duration(bool includeLoops = true) const;
    // Time played since the delay ended.
    float Elapsed(bool includeLoops = true) const;
    int CompletedLoops() const;
    bool operator==(const TweenRef& o) const {
        return id_ == o.id_ && generation_ == o.generation_;
    }

protected:
    TweenRef() = default;
    TweenRef(uint32_t id, uint32_t generation) : id_(id), generation_(generation) {}
    TweenNode* node() const;
    void delay(float seconds);
    void loops(int count, LoopType type);
    void unscaled(bool on);
    void link(const TweenLink& target);
    void onUpdate(TweenCallback fn);
    void onComplete(TweenCallback fn);

    uint32_t id_ = TweenNode::kNone;
    uint32_t generation_ = 0;
};

template <typename Self>
class TweenOptions : public TweenRef {
public:
    Self& SetDelay(float seconds) { return delay(seconds), self(); }
    // `count` plays in all; -1 for ever. Yoyo plays every other loop backwards.
    Self& SetLoops(int count, LoopType type = LoopType::Restart) {
        return loops(count, type), self();
    }
    // Runs on real time, unaffected by Time::timeScale.
    Self& SetUnscaled(bool on = true) { return unscaled(on), self(); }
    // Ties the tween to an object: Kill(object) finds it (unless it already has a target), and
    // destroying the object ends it. A tween dies with its target and with its link alike.
    Self& SetLink(const TweenLink& target) { return link(target), self(); }
    Self& OnUpdate(TweenCallback fn) { return onUpdate(std::move(fn)), self(); }
    Self& OnComplete(TweenCallback fn) { return onComplete(std::move(fn)), self(); }

protected:
    using TweenRef::TweenRef;
    Self& self() { return static_cast<Self&>(*this); }
};

class Tween : public TweenOptions<Tween> {
public:
    Tween() = default;

    Tween& SetEase(Ease ease, float overshoot = Easing::kDefaultOvershoot);
    // The end value counts from the start value. Moves, scales, colours and values add their
    // change each frame to whatever else changes the same value; rotations turn about the own
    // axes; jumps land at start + end.
    Tween& SetRelative(bool on = true);

    // Positions: world and local, whole or one axis.
    static Tween Move(Transform* t, Vector3 end, float duration);
    static Tween MoveX(Transform* t, float end, float duration);
    static Tween MoveY(Transform* t, float end, float duration);
    static Tween MoveZ(Transform* t, float end, float duration);
    static Tween LocalMove(Transform* t, Vector3 end, float duration);
    static Tween LocalMoveX(Transform* t, float end, float duration);
    static Tween LocalMoveY(Transform* t, float end, float duration);
    static Tween LocalMoveZ(Transform* t, float end, float duration);
    // Hops to `end` in `jumps` arcs rising `power` above the straight way.
    static Tween Jump(Transform* t, Vector3 end, float power, int jumps, float duration);
    static Tween LocalJump(Transform* t, Vector3 end, float power, int jumps, float duration);

    // Rotations to Euler degrees, the shortest way.
    static Tween Rotate(Transform* t, Vector3 euler, float duration);
    static Tween LocalRotate(Transform* t, Vector3 euler, float duration);
    // Adds a turn about the object's own axes, whole turns included: (0, 360, 0) spins once.
    static Tween RotateBy(Transform* t, Vector3 euler, float duration);

    static Tween Scale(Transform* t, float end, float duration);
    static Tween Scale(Transform* t, Vector3 end, float duration);

    // Out to start + punch and back, `vibrato` swings, overshooting back past the start by up
    // to `elasticity` (0..1) of the punch; ends exactly at the start.
    static Tween PunchScale(Transform* t, Vector3 punch, float duration, int vibrato = 10,
                            float elasticity = 1.0f);
    static Tween PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f);
    // Random offsets up to `strength` (per axis), `vibrato` changes a second, each within
    // `randomness` degrees of the way back; ends exactly at the start. Rotation strength is in
    // degrees about the own axes.
    static Tween ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                               float randomness = 90.0f, bool snapping = false,
                               bool fadeOut = true);
    static Tween ShakePosition(Transform* t, float duration, float strength, int vibrato = 10,
                               float randomness = 90.0f, bool snapping = false,
                               bool fadeOut = true) {
        return ShakePosition(t, duration, Vector3::one() * strength, vibrato, randomness, snapping,
                             fadeOut);
    }
    static Tween ShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakeRotation(Transform* t, float duration, float strength, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true) {
        return ShakeRotation(t, duration, Vector3::one() * strength, vibrato, randomness, fadeOut);
    }

    // The material's colour. Kill(material) stops it; link it to the object showing it.
    static Tween MaterialColor(const MaterialRef& material, ::Color end, float duration);

    // Any float, Vector3 or Color through a getter and a setter. Link it with SetLink.
    template <typename Get, typename Set>
    static Tween To(Get getter, Set setter, float end, float duration) {
        return Accessor(TweenKind::Float, Getter<float>(std::move(getter)),
                        Setter<float>(std::move(setter)), end, duration);
    }
    template <typename Get, typename Set>
    static Tween To(Get getter, Set setter, Vector3 end, float duration) {
        return Accessor(TweenKind::Vector, Getter<Vector3>(std::move(getter)),
                        Setter<Vector3>(std::move(setter)), end, duration);
    }
    template <typename Get, typename Set>
    static Tween To(Get getter, Set setter, ::Color end, float duration) {
        return Accessor(TweenKind::Color, Getter<::Color>(std::move(getter)),
                        Setter<::Color>(std::move(setter)), end, duration);
    }

    // Calls `fn` after `seconds` of game time, unless `link` is destroyed first.
    static Tween DelayedCall(float seconds, TweenCallback fn, const TweenLink& link = nullptr);

    // Stops every tween on the target (also steps of sequences), without completion callbacks
    // unless `complete`. Returns how many were found.
    static int Kill(GameObject* target, bool complete = false);
    static int Kill(Transform* target, bool complete = false);
    static int Kill(Component* target, bool complete = false);
    static int Kill(const MaterialRef& target, bool complete = false);
    using TweenRef::Kill;
    static void KillAll();

private:
    friend class Sequence;
    using TweenOptions::TweenOptions;

    template <typename T, typename Get>
    static TweenGetter Getter(Get g) {
        return
            [g = std::move(g)](TweenValue& out) mutable { out = TweenValue(static_cast<T>(g())); };
    }
    template <typename T, typename Set>
    static TweenSetter Setter(Set s) {
        if constexpr (std::is_same_v<T, float>)
            return [s = std::move(s)](const TweenValue& v) mutable { s(v.x); };
        else if constexpr (std::is_same_v<T, Vector3>)
            return [s = std::move(s)](const TweenValue& v) mutable { s(v.vector()); };
        else
            return [s = std::move(s)](const TweenValue& v) mutable { s(v.color()); };
    }
    static Tween Accessor(TweenKind kind, TweenGetter get, TweenSetter set, TweenValue end,
                          float duration);
    static Tween Make(TweenKind kind, Transform* t, TweenValue end, float duration,
                      uint8_t axisMask = 7);
};
