// What each kind of tween writes, from its start value and its eased time.
#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenManager.h"

namespace {
// Bits 1, 2 and 4 of the mask pick x, y and z; an axis whose bit is off keeps its current value.
// Mask 2 with value (9, 5, 9) on (1, 2, 3) gives (1, 5, 3).
Vector3 Masked(Vector3 current, Vector3 value, uint8_t mask) {
    if (mask & 1) current.x = value.x;
    if (mask & 2) current.y = value.y;
    if (mask & 4) current.z = value.z;
    return current;
}

// `t` is not clamped, so an ease that overshoots carries the value past the end: from 0 to 10 at
// 1.1 gives 11.
TweenValue Lerp(const TweenValue& a, const TweenValue& b, float t) {
    TweenValue r;
    r.x = a.x + (b.x - a.x) * t;
    r.y = a.y + (b.y - a.y) * t;
    r.z = a.z + (b.z - a.z) * t;
    r.w = a.w + (b.w - a.w) * t;
    return r;
}

// current + (value - last): how much a relative tween moved since its previous frame.
TweenValue Added(TweenValue current, const TweenValue& value, const TweenValue& last) {
    // With value 5, last 3 and a current 10 the result is 12, so a change made elsewhere since the
    // last frame survives.
    current.x += value.x - last.x;
    current.y += value.y - last.y;
    current.z += value.z - last.z;
    current.w += value.w - last.w;
    return current;
}

// Xorshift generator that advances the caller's state in place. A state of zero would stay zero
// for ever, so the state must be seeded with something else.
uint32_t NextRandom(uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}
// Uses the top 24 bits, which a float holds exactly, and divides by the largest such number, so
// both 0 and 1 can come out.
float Unit(uint32_t& state) { return static_cast<float>(NextRandom(state) >> 8) / 16777215.0f; }

// Keeps only the axes the shake may move, so a one-axis shake swings with its full strength.
Vector3 OnAxes(Vector3 v, Vector3 strength) {
    return {strength.x != 0 ? v.x : 0, strength.y != 0 ? v.y : 0, strength.z != 0 ? v.z : 0};
}

// Draws points in a cube until one is long enough to normalize (length above 0.01). After eight
// misses it settles for the diagonal of the allowed axes, so the loop always ends.
Vector3 RandomDirection(uint32_t& rng, Vector3 strength) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        // Braces evaluate left to right, so x, y and z take their draws in a fixed order and the
        // same state gives the same direction. Three numbers are drawn even when an axis is masked
        // out.
        Vector3 v = OnAxes({Unit(rng) * 2 - 1, Unit(rng) * 2 - 1, Unit(rng) * 2 - 1}, strength);
        if (v.sqrMagnitude() > 1e-4f) return v.normalized();
    }
    return OnAxes(Vector3::one(), strength).normalized();
}
}  // namespace

// Reads the value the tween begins from and brings `from` and `to` into the form Apply expects.
// For jumps and rotations this rewrites `to` in place.
void TweenManager::CaptureStart(TweenNode& n) {
    TweenValue start;
    Transform* t = n.transform;
    switch (n.kind) {
        case TweenKind::Float:
        case TweenKind::Vector:
        case TweenKind::Color:
            if (n.cold->get) n.cold->get(start);
            break;
        case TweenKind::Position:
        case TweenKind::Jump:
            start = t->position();
            break;
        case TweenKind::LocalPosition:
        case TweenKind::LocalJump:
        // Punches and shakes start from the local position because Apply writes them back with
        // setLocalPosition; the space read here has to match the space written there.
        case TweenKind::PunchPosition:
        case TweenKind::ShakePosition:
            start = t->localPosition();
            break;
        case TweenKind::Rotation:
            start = t->rotation();
            break;
        case TweenKind::LocalRotation:
        case TweenKind::RotateBy:
        case TweenKind::ShakeRotation:
            start = t->localRotation();
            break;
        case TweenKind::Scale:
        case TweenKind::PunchScale:
            start = t->localScale();
            break;
        case TweenKind::MaterialColor:
            start = n.cold->material->color;
            break;
        case TweenKind::Callback:
        case TweenKind::Sequence:
            break;
    }
    n.from = start;
    // A relative tween measures its change from zero, so `last` starts at zero too and the first
    // frame adds exactly the change made so far.
    n.cold->last = TweenValue{};
    switch (n.kind) {
        case TweenKind::Jump:
        case TweenKind::LocalJump:
            // From here on the landing point is absolute, so Apply needs no separate case for
            // relative jumps.
            if (n.relative) n.to = TweenValue(start.vector() + n.to.vector());
            break;
        case TweenKind::Rotation:
        case TweenKind::LocalRotation: {
            // `to` holds Euler degrees until now; a relative turn is about the own axes.
            Quaternion end = Quaternion::Euler(n.to.vector());
            n.to = n.relative ? TweenValue(start.quaternion() * end) : TweenValue(end);
            break;
        }
        case TweenKind::Float:
        case TweenKind::Vector:
        case TweenKind::Color:
        case TweenKind::Position:
        case TweenKind::LocalPosition:
        case TweenKind::Scale:
        case TweenKind::MaterialColor:
            // Relative tweens add their change to whatever else moves the value.
            if (n.relative) n.from = TweenValue{};
            break;
        // Punches, shakes and RotateBy keep `to` as an offset or as Euler degrees; Apply combines
        // it with `from` on each frame.
        default:
            break;
    }
}

// Turns the time within the current loop into an eased fraction and writes the matching value. It
// uses the transform and material without testing them, so the caller must know that the target
// still exists.
void TweenManager::Apply(TweenNode& n) {
    if (n.kind == TweenKind::Callback || n.kind == TweenKind::Sequence) return;
    // A tween without duration counts as being at its end, which also avoids dividing by zero.
    float t = n.duration > 0 ? n.loopTime / n.duration : 1.0f;
    // Odd loops of a yoyo run backwards. Time is mirrored before easing, so the way back retraces
    // the same curve: a quarter into loop 1 evaluates at 0.75.
    if (n.loopType == LoopType::Yoyo && (n.loopIndex & 1)) t = 1.0f - t;
    float e = Easing::Evaluate(n.ease, t, n.overshoot);
    Transform* tr = n.transform;

    switch (n.kind) {
        case TweenKind::Float:
        case TweenKind::Vector:
        case TweenKind::Color:
        case TweenKind::Position:
        case TweenKind::LocalPosition:
        case TweenKind::Scale:
        case TweenKind::MaterialColor: {
            TweenValue v = Lerp(n.from, n.to, e);
            // `from` is zero for a relative tween, so `v` is the change since the start. If it
            // goes from 3 to 5 between two frames, only 2 is added to whatever the value is now.
            if (n.relative) {
                TweenValue current;
                switch (n.kind) {
                    case TweenKind::Position:
                        current = tr->position();
                        break;
                    case TweenKind::LocalPosition:
                        current = tr->localPosition();
                        break;
                    case TweenKind::Scale:
                        current = tr->localScale();
                        break;
                    case TweenKind::MaterialColor:
                        current = n.cold->material->color;
                        break;
                    default:
                        if (n.cold->get) n.cold->get(current);
                        break;
                }
                TweenValue moved = Added(current, v, n.cold->last);
                // Stores the tween's own change, not the sum with the current value; otherwise the
                // next difference would include movement from elsewhere.
                n.cold->last = v;
                v = moved;
            }
            switch (n.kind) {
                case TweenKind::Position:
                    // An absolute one-axis move must leave the other axes as they are now, or it
                    // would hold them at interpolated values. A relative value already builds on
                    // the current position and is written whole.
                    tr->setPosition(n.axisMask == 7 || n.relative
                                        ? v.vector()
                                        : Masked(tr->position(), v.vector(), n.axisMask));
                    break;
                case TweenKind::LocalPosition:
                    tr->setLocalPosition(n.axisMask == 7 || n.relative
                                             ? v.vector()
                                             : Masked(tr->localPosition(), v.vector(), n.axisMask));
                    break;
                case TweenKind::Scale:
                    tr->setLocalScale(v.vector());
                    break;
                case TweenKind::MaterialColor:
                    n.cold->material->color = v.color();
                    break;
                default:
                    // The setter is called without a test, unlike the getter, so tweens of these
                    // kinds need one.
                    n.set(v);
                    break;
            }
            break;
        }
        case TweenKind::Jump:
        case TweenKind::LocalJump: {
            // The straight way follows the raw eased value and may overshoot, while the arcs below
            // use a clamped one so that no extra hop begins beyond the ends.
            Vector3 p = Vector3::LerpUnclamped(n.from.vector(), n.to.vector(), e);
            // Each jump is a parabola over its share of the way, flat at the landings.
            float u = Mathf::Clamp01(e) * static_cast<float>(std::max(1, n.cold->iparam));
            float f = u - std::floor(u);
            if (u >= static_cast<float>(std::max(1, n.cold->iparam))) f = 0;
            // 4f(1 - f) is 0 at both landings and 1 halfway. With two jumps, e = 0.25 gives u =
            // 0.5 and f = 0.5, so the first arc is at its full height `param0`.
            p.y += n.cold->param0 * 4.0f * f * (1.0f - f);
            if (n.kind == TweenKind::Jump)
                tr->setPosition(p);
            else
                tr->setLocalPosition(p);
            break;
        }
        case TweenKind::Rotation:
        case TweenKind::LocalRotation: {
            // Unclamped, so an overshooting ease turns past the end rotation and comes back.
            Quaternion q = Quaternion::SlerpUnclamped(n.from.quaternion(), n.to.quaternion(), e);
            if (n.kind == TweenKind::Rotation)
                tr->setRotation(q);
            else
                tr->setLocalRotation(q);
            break;
        }
        case TweenKind::RotateBy:
            // The angles are scaled before they become a quaternion. A 360 degree turn is thus at
            // 180 halfway, whereas interpolating between the start and end quaternions would lose
            // whole turns.
            tr->setLocalRotation(n.from.quaternion() * Quaternion::Euler(n.to.vector() * e));
            break;
        case TweenKind::PunchPosition:
        case TweenKind::PunchScale: {
            // Out to start + punch, then back and forth `vibrato` times, each swing past the
            // start smaller, reaching the start exactly at the end.
            float u = Mathf::Clamp01(e);
            // Each swing out and back to the start is one half. With `iparam` 2 there are 4
            // halves, and u = 0.375 gives x = 1.5, so j = 1 and f = 0.5: the peak of the second
            // half, on the far side of the start.
            int halves = 2 * std::max(1, n.cold->iparam);
            float x = u * static_cast<float>(halves);
            // At u = 1, x equals `halves`; the limit keeps that moment in the last half instead of
            // opening another.
            int j = std::min(halves - 1, static_cast<int>(x));
            float f = x - static_cast<float>(j);
            // The first half has the full punch whatever `param1` is; later ones are scaled by it
            // and shrink. With 4 halves they reach 3/4, 2/4 and 1/4 of `param1`, and a `param1` of
            // 0 leaves a single push out and back.
            float amplitude = j == 0 ? 1.0f
                                     : n.cold->param1 * static_cast<float>(halves - j) /
                                           static_cast<float>(halves);
            // Odd halves swing to the opposite side. The end is set to 0 outright because the sine
            // of a rounded pi is not exactly zero.
            float k = u >= 1.0f ? 0.0f : (j & 1 ? -amplitude : amplitude) * std::sin(Mathf::PI * f);
            Vector3 v = n.from.vector() + n.to.vector() * k;
            if (n.kind == TweenKind::PunchPosition)
                tr->setLocalPosition(v);
            else
                tr->setLocalScale(v);
            break;
        }
        // The offset is added to the captured start, not to the current position, so offsets never
        // pile up and other changes to the local position are overwritten.
        case TweenKind::ShakePosition:
            tr->setLocalPosition(n.from.vector() + ShakeOffset(n, Mathf::Clamp01(e)));
            break;
        case TweenKind::ShakeRotation:
            tr->setLocalRotation(n.from.quaternion() *
                                 Quaternion::Euler(ShakeOffset(n, Mathf::Clamp01(e))));
            break;
        default:
            break;
    }
}

// The shake path: the start, then `points` random offsets, then the start again; the offsets
// shrink towards the end when fading out.
Vector3 TweenManager::ShakeOffset(TweenNode& n, float u) {
    // 10 changes a second over 0.25 seconds is 2.5, rounded to 3 points, with at least one for
    // very short shakes. ShakePoint must compute the same number, since it decides there which
    // point is the return to the start.
    int points = std::max(1, static_cast<int>(std::lround(n.cold->iparam * n.duration)));
    int segments = points + 1;
    float x = u * static_cast<float>(segments);
    int j = std::min(segments - 1, static_cast<int>(x));
    float f = x - static_cast<float>(j);
    // The two ends of the current segment are cached, so frames within one segment draw no random
    // numbers and the path does not depend on the frame rate.
    if (n.cold->shakeLoop != n.loopIndex || n.cold->shakeIndex != j) {
        // Moving on to the next segment needs only one new point. A skipped segment, a step
        // backwards or a new loop takes the replay below.
        if (n.cold->shakeLoop == n.loopIndex && n.cold->shakeIndex + 1 == j) {
            n.cold->shakeA = n.cold->shakeB;
            n.cold->shakeB = ShakePoint(n, j + 1);
        } else {
            // Replay the path from its start: each direction depends on the previous one.
            n.cold->shakeLoop = n.loopIndex;
            // The state is rebuilt from the tween's seed and the loop number, so a replay gives
            // the same points again while loops differ from each other.
            n.cold->shakeRng = n.cold->seed ^ (static_cast<uint32_t>(n.loopIndex) * 0x9E3779B9u);
            // NextRandom could never leave a zero state.
            if (n.cold->shakeRng == 0) n.cold->shakeRng = 0x6D2B79F5u;
            n.cold->shakeDir = Vector3{};
            n.cold->shakeA = Vector3{};
            // For j = 0 nothing is drawn and the segment begins at the zero offset, the start
            // itself.
            for (int i = 1; i <= j; ++i) n.cold->shakeA = ShakePoint(n, i);
            n.cold->shakeB = ShakePoint(n, j + 1);
        }
        n.cold->shakeIndex = j;
    }
    if (u >= 1.0f) return Vector3{};
    Vector3 offset = Vector3::LerpUnclamped(n.cold->shakeA, n.cold->shakeB, f);
    // Rounds the offset to whole units per axis, so parts smaller than a half disappear.
    if (n.cold->snapping)
        offset = {std::round(offset.x), std::round(offset.y), std::round(offset.z)};
    return offset;
}

// Makes the next point of the path. It advances both the random state and the last direction, so
// within a loop it must be called with indexes rising by one from 1.
Vector3 TweenManager::ShakePoint(TweenNode& n, int index) {
    int points = std::max(1, static_cast<int>(std::lround(n.cold->iparam * n.duration)));
    if (index > points) return Vector3{};
    Vector3 strength = n.to.vector();
    Vector3 dir;
    // No direction yet means this is the first point of the loop, which may go anywhere on the
    // allowed axes.
    if (n.cold->shakeDir.sqrMagnitude() < 1e-6f) {
        dir = RandomDirection(n.cold->shakeRng, strength);
    } else {
        // Roughly opposite to the last offset, turned by up to `randomness` degrees.
        Vector3 back = -n.cold->shakeDir;
        // The cross product gives an axis at right angles to `back`, so the angle below is the
        // full angle turned. The random vector uses all three axes here, even for a shake limited
        // to one.
        Vector3 axis = Vector3::Cross(back, RandomDirection(n.cold->shakeRng, Vector3::one()));
        float angle = (Unit(n.cold->shakeRng) * 2 - 1) * n.cold->param0;
        // When the random vector is nearly parallel to `back` there is no usable axis, and the
        // shake swings straight back.
        dir = axis.sqrMagnitude() > 1e-6f ? Quaternion::AngleAxis(angle, axis) * back : back;
        // The turn may lead off the allowed axes, so those parts are dropped and the length
        // restored. If nothing is left, as after a right angle turn in a one-axis shake, the
        // untouched way back is used.
        dir = OnAxes(dir, strength);
        dir = dir.sqrMagnitude() > 1e-6f ? dir.normalized() : OnAxes(back, strength).normalized();
    }
    n.cold->shakeDir = dir;
    // Each offset has between half and all of the strength, so no swing is too small to notice
    // before fading.
    float size = 0.5f + 0.5f * Unit(n.cold->shakeRng);
    // With 3 points the fade factors are 3/4, 2/4 and 1/4, leading evenly to the return to zero.
    if (n.cold->fadeOut)
        size *= static_cast<float>(points + 1 - index) / static_cast<float>(points + 1);
    return Vector3::Scale(dir, strength) * size;
}
