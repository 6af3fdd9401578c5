#pragma once
#include "platform/render/Material.h"
#include "platform/scene/GameObject.h"

// What a tween belongs to. Its object's destruction ends the tween silently, and
// Tween::Kill(target) finds the tween by it. A transform stands for its game object.
struct TweenLink {
    Handle<Object> object;
    const void* key = nullptr;

    TweenLink() = default;
    TweenLink(std::nullptr_t) {}
    TweenLink(GameObject* o) : object(o), key(o) {}
    TweenLink(Transform* t) : TweenLink(t ? t->gameObject() : nullptr) {}
    TweenLink(Component* c) : object(c), key(c) {}
    // A material lives as long as someone shares it: it is a key only, never destroyed.
    TweenLink(const MaterialRef& m) : key(m.get()) {}
};
