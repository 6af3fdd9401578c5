#pragma once
// Internal to the tween facility: the pooled record behind every Tween and Sequence handle.
#include <cstdint>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"
#include "platform/render/Material.h"
#include "platform/scene/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/InlineFunction.h"

class Transform;

enum class LoopType : uint8_t { Restart, Yoyo };

enum class TweenKind : uint8_t {
    Float,  // through a getter and a setter, like Vector and Color
    Vector,
    Color,
    Position,
    LocalPosition,
    Jump,
    LocalJump,
    Rotation,
    LocalRotation,
    RotateBy,  // adds a turn about the object's own axes
    Scale,
    PunchPosition,
    PunchScale,
    ShakePosition,
    ShakeRotation,
    MaterialColor,
    Callback,  // no value: its completion is the call
    Sequence,
};

// Four floats that hold a float, a vector, a colour or a quaternion.
struct TweenValue {
    float x = 0, y = 0, z = 0, w = 0;

    TweenValue() = default;
    TweenValue(float v) : x(v) {}
    TweenValue(Vector3 v) : x(v.x), y(v.y), z(v.z) {}
    TweenValue(::Color c) : x(c.r), y(c.g), z(c.b), w(c.a) {}
    TweenValue(Quaternion q) : x(q.x), y(q.y), z(q.z), w(q.w) {}
    Vector3 vector() const { return {x, y, z}; }
    ::Color color() const { return {x, y, z, w}; }
    Quaternion quaternion() const { return {x, y, z, w}; }
};

using TweenCallback = InlineFunction<void()>;
using TweenGetter = InlineFunction<void(TweenValue&)>;
using TweenSetter = InlineFunction<void(const TweenValue&)>;

struct SequenceItem {
    float time;  // where the step begins in its sequence
    uint32_t node;
};

enum class NodeState : uint8_t { Free, Alive, Dead };

struct TweenCold;

// The part of a tween read every frame, packed so that the pool streams through memory; the rest
// lives in its TweenCold.
struct TweenNode {
    static constexpr uint32_t kNone = 0xFFFFFFFFu;

    uint32_t generation = 1;
    NodeState state = NodeState::Free;
    TweenKind kind = TweenKind::Float;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    bool started = false;
    bool relative = false;
    bool unscaled = false;
    bool hasOwner = false;  // `owner` must be alive
    bool hasLink = false;   // and so must the cold part's `link`
    bool busy = false;
    bool seqFirst = true;    // events at the sequence's current position have not fired yet
    bool hasUpdate = false;  // onUpdate is set; saves reading it every frame
    uint8_t axisMask = 7;    // which components a position tween writes (x = 1, y = 2, z = 4)
    int loops = 1;           // -1: for ever
    int loopIndex = 0;
    float duration = 0;
    float loopTime = 0;
    float overshoot = Easing::kDefaultOvershoot;
    float delay = 0;
    float delayElapsed = 0;
    uint32_t parent = kNone;
    uint32_t createdFrame = 0;  // low bits of the frame count are enough to tell "this frame"
    Transform* transform = nullptr;
    TweenValue from, to;
    TweenSetter set;
    TweenCold* cold = nullptr;
    Handle<Object> owner;  // the target, or the link when there is no target
};

struct TweenCold {
    TweenValue last;
    TweenGetter get;
    TweenCallback onUpdate;
    TweenCallback onComplete;
    float param0 = 0, param1 = 0;  // jump power, punch elasticity, shake randomness
    int iparam = 0;                // jumps, vibrato
    bool snapping = false, fadeOut = true;

    // Shake path cache: points `shakeIndex` and the next one of loop `shakeLoop`.
    int shakeIndex = -1, shakeLoop = -1;
    uint32_t shakeRng = 0, seed = 0;
    Vector3 shakeDir, shakeA, shakeB;

    Handle<Object> link;        // a second object the tween dies with
    const void* key = nullptr;  // what Tween::Kill(target) matches; set through SetKey
    uint64_t serial = 0;        // creation order, which is the order tweens play in
    uint32_t prevByKey = TweenNode::kNone, nextByKey = TweenNode::kNone;  // the same key's
    MaterialRef material;

    // Sequences.
    std::vector<SequenceItem> items;
    float length = 0;     // end of the last step or interval
    float lastStart = 0;  // where the last added step began, for Join
    float seqPos = 0;     // position inside the current loop
};
