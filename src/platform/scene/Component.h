#pragma once
#include "platform/scene/Object.h"

class GameObject;
class Transform;

// Anything attached to a game object: behaviours, colliders, bodies, renderers, widgets.
class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    // True for a component that makes its object a node of a UI layout (a rectangle): the scene
    // then tells the layout about changes to the object and its children.
    virtual bool layoutNode() const { return false; }

protected:
    // Called when the owner becomes active or inactive in the hierarchy. Must be idempotent:
    // a wake scope may deliver `true` to a component that already has it.
    virtual void OnOwnerActivated(bool /*active*/) {}

private:
    friend class GameObject;
    friend class Scene;
    GameObject* gameObject_ = nullptr;
};
