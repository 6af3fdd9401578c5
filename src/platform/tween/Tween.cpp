/*
 * Creates tweens and carries out the calls made through their handles. A factory takes a node from
 * the manager's pool, fills in target, end value and duration, and returns its id together with
 * the node's generation. Handle methods look the node up by that pair on each call and do nothing,
 * or return zero, once it no longer matches. Options are written straight into the node, while
 * killing, completing and searching by target go to the manager. No start value is read while a
 * tween is being built, which lets some factories change the kind afterwards.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenManager.h"

namespace {
TweenManager& Manager() { return TweenManager::instance(); }
}  // namespace

// --- TweenRef -----------------------------------------------------------------------------------

TweenNode* TweenRef::node() const { return Manager().Find(id_, generation_); }

void TweenRef::Kill(bool complete) {
    // The manager's Kill takes a bare id, so the generation has to be checked here first: the slot
    // may hold another tween by now.
    if (node()) Manager().Kill(id_, complete);
}

void TweenRef::Complete() {
    if (node()) Manager().Complete(id_);
}

float TweenRef::Duration(bool includeLoops) const {
    TweenNode* n = node();
    if (!n) return 0.0f;
    float one = n->kind == TweenKind::Sequence ? n->cold->length : n->duration;
    // A step's delay or loops can change after it was added, while the stored length was measured
    // at that moment, so the ends are measured again. A 0.5 s step at 1 s, later set to three
    // loops, ends at 2.5 s instead of 1.5 s.
    if (n->kind == TweenKind::Sequence)
        for (const SequenceItem& item : n->cold->items)
            one = std::max(one, item.time + Manager().Span(Manager().node(item.node)));
    if (!includeLoops) return one;
    return n->loops < 0 ? INFINITY : one * static_cast<float>(n->loops);
}

float TweenRef::Elapsed(bool includeLoops) const {
    TweenNode* n = node();
    if (!n || !n->started) return 0.0f;
    float one = n->kind == TweenKind::Sequence ? n->cold->length : n->duration;
    // On odd loops of a Yoyo sequence the position runs backwards, so the time played is what lies
    // above it: position 0.5 in a 2 s sequence means 1.5 s into the loop.
    float inLoop = n->kind == TweenKind::Sequence
                       ? (n->loopType == LoopType::Yoyo && (n->loopIndex & 1)
                              ? n->cold->length - n->cold->seqPos
                              : n->cold->seqPos)
                       : n->loopTime;
    return includeLoops ? static_cast<float>(n->loopIndex) * one + inLoop : inLoop;
}

int TweenRef::CompletedLoops() const {
    TweenNode* n = node();
    return n ? n->loopIndex : 0;
}

void TweenRef::delay(float seconds) {
    TweenNode* n = node();
    if (!n) return;
    if (n->started) {
        Log::Warning("Tween: SetDelay after the tween started does nothing");
        return;
    }
    n->delay = std::max(0.0f, seconds);
}

void TweenRef::loops(int count, LoopType type) {
    TweenNode* n = node();
    if (!n) return;
    // Any negative count is stored as -1, for endless; zero becomes a single play.
    n->loops = count < 0 ? -1 : std::max(1, count);
    n->loopType = type;
}

void TweenRef::unscaled(bool on) {
    if (TweenNode* n = node()) n->unscaled = on;
}

// The first linked object takes the owner place, which a transform tween has already given to its
// game object. The link then goes to the second place, where a later link replaces it. Losing
// either object ends the tween. A link with a key but no object, such as a material, makes the
// tween findable without watching anything.
void TweenRef::link(const TweenLink& target) {
    TweenNode* n = node();
    if (!n) return;
    // The first object to watch sits with the per-frame data; a second one with the rest.
    if (target.object && !n->hasOwner) {
        n->owner = target.object;
        n->hasOwner = true;
    } else if (target.object) {
        n->cold->link = target.object;
        n->hasLink = true;
    }
    // A transform tween stays findable by its transform.
    if (!n->cold->key) Manager().SetKey(id_, target.key);
}

void TweenRef::onUpdate(TweenCallback fn) {
    if (TweenNode* n = node()) {
        n->cold->onUpdate = std::move(fn);
        // The flag follows the stored callback, so passing an empty one turns updates off again.
        n->hasUpdate = static_cast<bool>(n->cold->onUpdate);
    }
}

void TweenRef::onComplete(TweenCallback fn) {
    if (TweenNode* n = node()) n->cold->onComplete = std::move(fn);
}

// --- Tween --------------------------------------------------------------------------------------

Tween& Tween::SetEase(Ease ease, float overshoot) {
    if (TweenNode* n = node()) {
        n->ease = ease;
        n->overshoot = overshoot;
    }
    return *this;
}

Tween& Tween::SetRelative(bool on) {
    TweenNode* n = node();
    if (!n) return *this;
    if (n->started) {
        Log::Warning("Tween: SetRelative after the tween started does nothing");
        return *this;
    }
    n->relative = on;
    return *this;
}

// Without a transform the result is an inactive handle, so options chained onto it are ignored.
// Both the owner and the key are the game object, not the transform, which is why Kill on a
// transform looks up its game object.
Tween Tween::Make(TweenKind kind, Transform* t, TweenValue end, float duration, uint8_t axisMask) {
    if (!t) {
        Log::Warning("Tween: no transform to tween");
        return Tween();
    }
    TweenManager& m = Manager();
    uint32_t id = m.Create(kind);
    TweenNode& n = m.node(id);
    n.transform = t;
    n.owner = Handle<Object>(t->gameObject());
    n.hasOwner = true;
    m.SetKey(id, t->gameObject());
    n.to = end;
    n.duration = std::max(0.0f, duration);
    n.axisMask = axisMask;
    return Tween(id, n.generation);
}

// No owner or key is set here: until SetLink is called, the tween watches no object and cannot be
// found by target.
Tween Tween::Accessor(TweenKind kind, TweenGetter get, TweenSetter set, TweenValue end,
                      float duration) {
    TweenManager& m = Manager();
    uint32_t id = m.Create(kind);
    TweenNode& n = m.node(id);
    n.cold->get = std::move(get);
    n.set = std::move(set);
    n.to = end;
    n.duration = std::max(0.0f, duration);
    return Tween(id, n.generation);
}

Tween Tween::Move(Transform* t, Vector3 end, float d) {
    return Make(TweenKind::Position, t, end, d);
}
// The mask has one bit per axis, 1 for x, 2 for y and 4 for z, and 7 stands for all three. The
// zeros in the other components are only fillers.
Tween Tween::MoveX(Transform* t, float end, float d) {
    return Make(TweenKind::Position, t, Vector3{end, 0, 0}, d, 1);
}
Tween Tween::MoveY(Transform* t, float end, float d) {
    return Make(TweenKind::Position, t, Vector3{0, end, 0}, d, 2);
}
Tween Tween::MoveZ(Transform* t, float end, float d) {
    return Make(TweenKind::Position, t, Vector3{0, 0, end}, d, 4);
}
Tween Tween::LocalMove(Transform* t, Vector3 end, float d) {
    return Make(TweenKind::LocalPosition, t, end, d);
}
Tween Tween::LocalMoveX(Transform* t, float end, float d) {
    return Make(TweenKind::LocalPosition, t, Vector3{end, 0, 0}, d, 1);
}
Tween Tween::LocalMoveY(Transform* t, float end, float d) {
    return Make(TweenKind::LocalPosition, t, Vector3{0, end, 0}, d, 2);
}
Tween Tween::LocalMoveZ(Transform* t, float end, float d) {
    return Make(TweenKind::LocalPosition, t, Vector3{0, 0, end}, d, 4);
}

Tween Tween::Jump(Transform* t, Vector3 end, float power, int jumps, float d) {
    Tween tw = Make(TweenKind::Jump, t, end, d);
    if (TweenNode* n = tw.node()) {
        // The general parameters change meaning with the kind: here param0 is the height of a hop
        // and iparam the number of hops, while a shake keeps its randomness and vibrato in them.
        n->cold->param0 = power;
        n->cold->iparam = std::max(1, jumps);
    }
    return tw;
}
Tween Tween::LocalJump(Transform* t, Vector3 end, float power, int jumps, float d) {
    Tween tw = Jump(t, end, power, jumps, d);
    // Changing the kind is enough, since the end value and parameters are stored alike for both
    // spaces and the start has not been read yet. With no transform there is no node to change.
    if (TweenNode* n = tw.node()) n->kind = TweenKind::LocalJump;
    return tw;
}

Tween Tween::Rotate(Transform* t, Vector3 euler, float d) {
    return Make(TweenKind::Rotation, t, euler, d);
}
Tween Tween::LocalRotate(Transform* t, Vector3 euler, float d) {
    return Make(TweenKind::LocalRotation, t, euler, d);
}
Tween Tween::RotateBy(Transform* t, Vector3 euler, float d) {
    return Make(TweenKind::RotateBy, t, euler, d);
}

Tween Tween::Scale(Transform* t, float end, float d) {
    return Make(TweenKind::Scale, t, Vector3::one() * end, d);
}
Tween Tween::Scale(Transform* t, Vector3 end, float d) { return Make(TweenKind::Scale, t, end, d); }

Tween Tween::PunchScale(Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
    Tween tw = Make(TweenKind::PunchScale, t, punch, d);
    if (TweenNode* n = tw.node()) {
        n->cold->iparam = std::max(1, vibrato);
        n->cold->param1 = std::clamp(elasticity, 0.0f, 1.0f);
    }
    return tw;
}
Tween Tween::PunchPosition(Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
    Tween tw = PunchScale(t, punch, d, vibrato, elasticity);
    if (TweenNode* n = tw.node()) n->kind = TweenKind::PunchPosition;
    return tw;
}

Tween Tween::ShakePosition(Transform* t, float d, Vector3 strength, int vibrato, float randomness,
                           bool snapping, bool fadeOut) {
    Tween tw = Make(TweenKind::ShakePosition, t, strength, d);
    if (TweenNode* n = tw.node()) {
        n->cold->iparam = std::max(1, vibrato);
        n->cold->param0 = std::clamp(randomness, 0.0f, 180.0f);
        n->cold->snapping = snapping;
        n->cold->fadeOut = fadeOut;
    }
    return tw;
}
Tween Tween::ShakeRotation(Transform* t, float d, Vector3 strength, int vibrato, float randomness,
                           bool fadeOut) {
    Tween tw = ShakePosition(t, d, strength, vibrato, randomness, false, fadeOut);
    if (TweenNode* n = tw.node()) n->kind = TweenKind::ShakeRotation;
    return tw;
}

Tween Tween::MaterialColor(const MaterialRef& material, ::Color end, float d) {
    if (!material) {
        Log::Warning("Tween: no material to tween");
        return Tween();
    }
    TweenManager& m = Manager();
    uint32_t id = m.Create(TweenKind::MaterialColor);
    TweenNode& n = m.node(id);
    // The node keeps its own reference, so the material stays alive until the node is recycled.
    // The key is the material itself; no object is watched unless one is linked.
    n.cold->material = material;
    m.SetKey(id, material.get());
    n.to = end;
    n.duration = std::max(0.0f, d);
    return Tween(id, n.generation);
}

// The wait is the node's delay and the function is its completion callback, so killing the tween
// without `complete` drops the call.
Tween Tween::DelayedCall(float seconds, TweenCallback fn, const TweenLink& link) {
    TweenManager& m = Manager();
    uint32_t id = m.Create(TweenKind::Callback);
    TweenNode& n = m.node(id);
    n.delay = std::max(0.0f, seconds);
    n.cold->onComplete = std::move(fn);
    Tween tw(id, n.generation);
    tw.SetLink(link);
    return tw;
}

int Tween::Kill(GameObject* target, bool complete) { return Manager().KillByKey(target, complete); }
int Tween::Kill(Transform* target, bool complete) {
    return target ? Manager().KillByKey(target->gameObject(), complete) : 0;
}
// A component is its own key. This finds tweens linked to that component, but not the transform
// tweens of its game object, which are filed under the object.
int Tween::Kill(Component* target, bool complete) { return Manager().KillByKey(target, complete); }
int Tween::Kill(const MaterialRef& target, bool complete) {
    return Manager().KillByKey(target.get(), complete);
}
void Tween::KillAll() { Manager().Clear(); }
