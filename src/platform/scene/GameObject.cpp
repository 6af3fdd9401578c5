/*
 * Keeps activeInHierarchy_ in step with the object's own flag and its parent's state, and tells
 * the components when it flips. SetActive and OnParentChanged both lead to RefreshActive, which
 * notifies this object's components and then recurses into the children. While the scene suspends
 * waking, activations go to its deferred list, but deactivations are still delivered at once.
 */
#include "platform/scene/GameObject.h"

#include "platform/scene/Behaviour.h"
#include "platform/scene/Scene.h"

GameObject::GameObject(Scene* scene, std::string name_)
    : name(std::move(name_)), scene_(scene), transform_(this) {}

GameObject::~GameObject() {
    for (auto& c : components_) c->MarkDestroyed();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    ++scene_->componentGeneration_;
    if (raw->layoutNode()) {
        if (!layoutComponent_) layoutComponent_ = raw;
        scene_->TouchHierarchy(this);
    }
    // Registration assigns the creation order that breaks ties in the update lists, so it comes
    // before a hook can queue Start.
    if (auto* b = raw->As<Behaviour>()) scene_->Register(b);
    if (scene_->wakeSuspended()) {
        scene_->deferredWake_.emplace_back(this);
        return;
    }
    if (activeInHierarchy_ && !isTemplate_) raw->OnOwnerActivated(true);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    scene_->TouchHierarchy(this);
    RefreshActive();
}

void GameObject::OnParentChanged() { RefreshActive(); }

void GameObject::RefreshActive() {
    Transform* parent = transform_.parent();
    // A child with activeSelf_ true under an inactive parent gets false here; moved to the root,
    // it gets true.
    bool now = activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
    if (now == activeInHierarchy_) return;  // children depend only on this flag
    activeInHierarchy_ = now;
    // Hooks may add or destroy components and children, so the walks go over copies. The copies
    // are stacked in lists the scene keeps, read by index: a hook that activates other objects
    // stacks theirs above these and takes them off again.
    if (now && scene_->wakeSuspended()) {
        scene_->deferredWake_.emplace_back(this);
    } else if (!isTemplate_) {
        auto& current = scene_->componentScratch_;
        size_t begin = current.size();
        for (auto& c : components_) current.push_back(c.get());
        size_t end = current.size();
        for (size_t i = begin; i < end; ++i) {
            Component* c = current[i];
            // A hook may flip the object back. The nested call has then told the components, so
            // the rest of this outdated walk is skipped.
            if (!c->destroyed() && activeInHierarchy_ == now) c->OnOwnerActivated(now);
        }
        current.resize(begin);
    }
    auto& children = scene_->childScratch_;
    size_t begin = children.size();
    children.insert(children.end(), transform_.children().begin(), transform_.children().end());
    size_t end = children.size();
    for (size_t i = begin; i < end; ++i) {
        GameObject* child = children[i]->gameObject();
        if (!child->destroyed()) child->RefreshActive();
    }
    children.resize(begin);
}

void GameObject::SetTemplate() {
    isTemplate_ = true;
    for (Transform* child : transform_.children()) child->gameObject()->SetTemplate();
}
