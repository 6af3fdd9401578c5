/*
 * Small wrappers that show, hide and scale a node, returning the tween they start so that the
 * caller can chain onto it.
 */
#include "screens/Motion.h"

#include "platform/scene/GameObject.h"

Tween Motion::PopIn(Transform* node, float duration) {
    node->gameObject()->SetActive(true);
    node->setLocalScale(Vector3::zero());
    return Tween::Scale(node, 1.0f, duration).SetEase(Ease::OutBack);
}

Tween Motion::Bump(Transform* node, float amount, float duration) {
    Tween::Kill(node);
    // A punch killed midway leaves an in-between scale, which the next one would otherwise start
    // from.
    node->setLocalScale(Vector3::one());
    return Tween::PunchScale(node, Vector3::one() * amount, duration, 1, 1.0f);
}

// Swings between the node's scale at the start and `scale` until the tween is killed.
Tween Motion::Pulse(Transform* node, float scale, float duration, Ease ease) {
    return Tween::Scale(node, scale, duration).SetEase(ease).SetLoops(-1, LoopType::Yoyo);
}

void Motion::SetShown(Transform* node, bool shown) { node->gameObject()->SetActive(shown); }

void Motion::SetShown(Component* part, bool shown) { part->gameObject()->SetActive(shown); }

bool Motion::Shown(const Transform* node) { return node->gameObject()->activeSelf(); }

void Motion::SetScale(Transform* node, float scale) { node->setLocalScale(Vector3::one() * scale); }
