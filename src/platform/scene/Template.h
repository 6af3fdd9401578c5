#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/scene/Object.h"

class GameObject;
class Transform;

// An inactive object built by a factory. Copies call the factory again under their parent, so a
// template is never changed by the game; its prototype may be read (ids, flags, prices). Copies
// of a template share one prototype, built by whichever reads it first.
//
//   Template stage("cuts/row3", [](Transform* parent) { return BuildRow(parent, 3); });
//   GameObject* copy = stage.Instantiate(level->transform());
class Template {
public:
    using Factory = std::function<GameObject*(Transform* parent)>;

    Template() = default;
    Template(std::string name, Factory factory);

    const std::string& name() const { return name_; }
    bool valid() const { return static_cast<bool>(factory_); }
    GameObject* Instantiate(Transform* parent = nullptr) const;
    template <typename T>
    T* Instantiate(Transform* parent = nullptr) const;
    // The inactive copy kept for reading, built on first use.
    GameObject* prototype() const;
    template <typename T>
    T* prototype() const;

private:
    std::string name_;
    Factory factory_;
    std::shared_ptr<Handle<GameObject>> prototype_;
};

#include "platform/scene/GameObject.h"

template <typename T>
T* Template::Instantiate(Transform* parent) const {
    GameObject* object = Instantiate(parent);
    return object ? object->GetComponent<T>() : nullptr;
}
template <typename T>
T* Template::prototype() const {
    GameObject* object = prototype();
    return object ? object->GetComponent<T>() : nullptr;
}
