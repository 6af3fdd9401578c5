#pragma once
#include <type_traits>

#include "platform/scene/Object.h"

class Component;
class GameObject;
class Transform;

// A component class's place in the class tree, so that finding components needs no RTTI (the web
// build goes without it, for size). Every component class names itself and its base with
// SABRE_COMPONENT.
struct ComponentType {
    const ComponentType* base;
};

template <typename T>
inline constexpr ComponentType componentTypeOf{&componentTypeOf<typename T::ComponentBase>};
template <>
inline constexpr ComponentType componentTypeOf<Component>{nullptr};

#define SABRE_COMPONENT(Class, Base)                      \
public:                                                   \
    using ComponentBase = Base;                           \
    const ComponentType& componentType() const override { \
        static_assert(std::is_base_of_v<Base, Class>);    \
        return componentTypeOf<Class>;                    \
    }                                                     \
    using ComponentSelf = Class

// Anything attached to a game object: behaviours, colliders, bodies, renderers, widgets.
class Component : public Object {
public:
    using ComponentSelf = Component;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    // True for a component that makes its object a node of a UI layout (a rectangle): the scene
    // then tells the layout about changes to the object and its children.
    virtual bool layoutNode() const { return false; }

    virtual const ComponentType& componentType() const { return componentTypeOf<Component>; }
    // This component as a T when it is a T or derives from one, else null.
    template <typename T>
    T* As() {
        return Is(TypeOf<T>()) ? static_cast<T*>(this) : nullptr;
    }
    template <typename T>
    const T* As() const {
        return Is(TypeOf<T>()) ? static_cast<const T*>(this) : nullptr;
    }

protected:
    // Called when the owner becomes active or inactive in the hierarchy. Must be idempotent:
    // a wake scope may deliver `true` to a component that already has it.
    virtual void OnOwnerActivated(bool /*active*/) {}

private:
    friend class GameObject;
    friend class Scene;
    template <typename T>
    static const ComponentType& TypeOf() {
        // Without its own SABRE_COMPONENT a class would pass for its base.
        static_assert(std::is_same_v<typename T::ComponentSelf, T>,
                      "the class needs SABRE_COMPONENT(Class, Base)");
        return componentTypeOf<T>;
    }
    bool Is(const ComponentType& type) const;

    GameObject* gameObject_ = nullptr;
};
