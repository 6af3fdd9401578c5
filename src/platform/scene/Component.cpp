/*
 * Answers type tests by following static type records from the object's own class towards the
 * root, comparing addresses.
 */
#include "platform/scene/Component.h"

#include "platform/scene/GameObject.h"

Transform* Component::transform() const { return gameObject_->transform(); }

bool Component::Is(const ComponentType& type) const {
    for (const ComponentType* t = &componentType(); t; t = t->base)
        if (t == &type) return true;
    return false;
}
