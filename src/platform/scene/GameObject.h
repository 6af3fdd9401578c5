#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"

class Scene;

// An object in the scene: a name, a tag, an active flag, a transform and components.
// Create objects through Scene::Create; they are owned by the scene.
//
// AddComponent wakes a behaviour at once when the object is active. To set a behaviour's fields
// before its Awake, build the object inactive (or under a template) and activate it afterwards.
class GameObject : public Object {
public:
    std::string name;
    std::string tag;

    explicit GameObject(Scene* scene, std::string name);
    ~GameObject() override;

    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(const std::string& t) const { return tag == t; }
    // Template prototypes are never found by searches nor updated.
    bool isTemplate() const { return isTemplate_; }

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    template <typename T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = c->As<T>()) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = c->As<T>()) out.push_back(t);
        return out;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = c->As<T>()) out.push_back(t);
        for (Transform* child : transform_.children())
            child->gameObject()->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    template <typename T>
    T* GetComponentInParent() {
        for (Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // The first of the components that are layout nodes, or null: a layout walk finds the
    // rectangle here without waking every component.
    Component* layoutComponent() const { return layoutComponent_; }

private:
    friend class Scene;
    friend class Transform;
    friend class Template;
    void Attach(std::unique_ptr<Component> component);
    void OnParentChanged();
    void RefreshActive();
    void SetTemplate();

    Scene* scene_;
    // The flags sit next to the transform's dirty flag: per-frame checks read them together.
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool isTemplate_ = false;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    Component* layoutComponent_ = nullptr;  // null when no component is a layout node
    size_t sceneIndex_ = 0;
};
