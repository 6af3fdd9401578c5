#include "platform/scene/Template.h"

#include "platform/log/Log.h"
#include "platform/scene/Scene.h"

// Out of line: the shared prototype's allocation is made in one place, not at every template.
Template::Template(std::string name, Factory factory)
    : name_(std::move(name)),
      factory_(std::move(factory)),
      prototype_(std::make_shared<Handle<GameObject>>()) {}

GameObject* Template::Instantiate(Transform* parent) const {
    if (!factory_) {
        Log::Error("Template '" + name_ + "' has no factory");
        return nullptr;
    }
    GameObject* object = nullptr;
    {
        WakeScope wake;  // fields set by the factory are in place before Awake
        object = factory_(parent);
    }
    if (object && !object->destroyed() && object->transform()->parent() != parent)
        object->transform()->SetParent(parent, false);
    return object;
}

GameObject* Template::prototype() const {
    if (!factory_ || !prototype_) return nullptr;
    if (*prototype_) return prototype_->get();
    if (!Scene::current()) return nullptr;
    // The holder is a template before the factory runs, so nothing in the prototype ever wakes.
    GameObject* holder = Scene::current()->Create("template:" + name_);
    holder->SetActive(false);
    holder->SetTemplate();
    GameObject* object = factory_(holder->transform());
    prototype_->Reset(object);
    return object;
}
