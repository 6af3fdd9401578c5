/*
 * Turns changes of the enabled flag and of the owner's active state into Awake, OnEnable and
 * OnDisable. Both paths share live_, which is set before the hook runs, so enables and disables
 * alternate. Until Start has run, each enable also queues the behaviour for it.
 */
#include "platform/scene/Behaviour.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && !destroyed() && gameObject()->activeInHierarchy() &&
           !gameObject()->isTemplate();
}

void Behaviour::setEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    GameObject* owner = gameObject();
    if (!owner || !awoken_ || !owner->activeInHierarchy()) return;
    if (value && !live_) {
        live_ = true;
        OnEnable();
        if (!started_) owner->scene()->QueueStart(this);
    } else if (!value && live_) {
        live_ = false;
        OnDisable();
    }
}

void Behaviour::OnOwnerActivated(bool active) {
    GameObject* owner = gameObject();
    if (active) {
        if (!awoken_) {
            awoken_ = true;
            Awake();
            // Awake may have destroyed or deactivated the owner, so both are checked again.
            if (destroyed() || !owner->activeInHierarchy()) return;
        }
        if (enabled_ && !live_) {
            live_ = true;
            OnEnable();
            if (!started_) owner->scene()->QueueStart(this);
        }
    } else if (live_) {
        live_ = false;
        OnDisable();
    }
}
