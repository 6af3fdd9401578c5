/*
 * Owns the objects of a scene and runs the hooks of their behaviours. A started behaviour waits in
 * added_ until MergeAdded sorts it into the two update lists, so a frame needs RunStarts,
 * RunUpdates and RunLateUpdates in that order. Hooks may create and destroy while these lists are
 * being walked; entries are therefore set to null and squeezed out later. Destroyed objects and
 * components are marked at once but keep their memory until RunDestruction, so pointers held
 * further up the stack stay readable.
 */
#include "platform/scene/Scene.h"

#include <algorithm>
#include <iterator>

#include "platform/algorithm/Sort.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"

namespace {
// The update lists stay sorted by this and the merge relies on it, so a behaviour's executionOrder
// must not change once it has joined them.
bool RunsBefore(const Behaviour* a, const Behaviour* b, uint64_t orderA, uint64_t orderB) {
    if (a->executionOrder() != b->executionOrder())
        return a->executionOrder() < b->executionOrder();
    return orderA < orderB;
}
}  // namespace

Scene::Scene() : id_(nextId_++) {
    // The first scene becomes current; one made while it lives does not take its place.
    if (!current_) current_ = this;
}

Scene::~Scene() {
    // Tear down without hooks: the game is over.
    for (auto& object : objects_) object->MarkDestroyed();
    if (current_ == this) current_ = nullptr;
}

void Scene::Reset() {
    // Marking all before freeing any keeps handles from reaching a neighbour that is half torn
    // down.
    for (auto& object : objects_) object->MarkDestroyed();
    // Freed children first is no worse than the destructor's order: nothing runs hooks now.
    objects_.clear();
    graveyard_.clear();
    for (auto* list : {&updaters_, &lateUpdaters_, &mergeScratch_, &added_, &pendingStart_})
        list->clear();
    destroyAtEndOfFrame_.clear();
    destroyLater_.clear();
    deadComponents_.clear();
    deferredWake_.clear();
    componentScratch_.clear();
    childScratch_.clear();
    doomed_.clear();
    wakeSuspended_ = 0;
    nextOrder_ = 1;
    componentGeneration_ = hierarchyGeneration_ = layoutHierarchyGeneration_ = 0;
    // The generation counters start over at 0, so only the new id tells the scene from what it was
    // before.
    id_ = nextId_++;
    compactBehaviours_ = false;
}

GameObject* Scene::Create(const std::string& name, Transform* parent) {
    auto object = std::make_unique<GameObject>(this, name);
    GameObject* raw = object.get();
    // The slot in objects_, noted before the push, lets DestroyImmediate remove the object without
    // a search.
    raw->sceneIndex_ = objects_.size();
    ++hierarchyGeneration_;
    if (wakeSuspended_ > 0) deferredWake_.emplace_back(raw);
    objects_.push_back(std::move(object));
    if (parent) {
        raw->transform_.SetParent(parent, false);
        if (parent->gameObject()->isTemplate_) raw->isTemplate_ = true;
    }
    return raw;
}

void Scene::TouchHierarchy(const GameObject* object, const Transform* formerParent) {
    ++hierarchyGeneration_;
    auto layout = [](const Transform* t) { return t && t->gameObject()->layoutComponent_; };
    // The layout counter moves only when the object, its parent or its former parent is a layout
    // node, so other changes do not disturb the layout.
    if (object->layoutComponent_ || layout(object->transform_.parent()) || layout(formerParent))
        ++layoutHierarchyGeneration_;
}

void Scene::ResumeWake() {
    // Wake scopes nest; only the end of the outermost one delivers.
    if (--wakeSuspended_ > 0) return;
    // Waking may create more objects; they join the end of the list.
    for (size_t i = 0; i < deferredWake_.size(); ++i) {
        GameObject* object = deferredWake_[i].get();
        if (!object || object->isTemplate_ || !object->activeInHierarchy_) continue;
        // Hooks may add or remove components, so the walk goes over a copy. A removed component
        // can still be asked whether it is destroyed, as its memory is kept.
        std::vector<Component*> current;
        for (auto& c : object->components_) current.push_back(c.get());
        for (Component* c : current)
            if (!c->destroyed() && object->activeInHierarchy_) c->OnOwnerActivated(true);
    }
    deferredWake_.clear();
}

void Scene::Register(Behaviour* behaviour) { behaviour->order_ = nextOrder_++; }

void Scene::QueueStart(Behaviour* behaviour) { pendingStart_.push_back(behaviour); }

void Scene::Unregister(Behaviour* behaviour) {
    auto added = std::find(added_.begin(), added_.end(), behaviour);
    if (added != added_.end()) *added = nullptr;
    // The same behaviour may have been queued more than once, so the whole list is searched.
    for (auto& p : pendingStart_)
        if (p == behaviour) p = nullptr;
    for (auto* list : {&updaters_, &lateUpdaters_}) {
        auto it = std::find(list->begin(), list->end(), behaviour);
        if (it != list->end()) {
            *it = nullptr;
            compactBehaviours_ = true;
        }
    }
}

void Scene::CompactBehaviours() {
    if (!compactBehaviours_) return;
    for (auto* list : {&updaters_, &lateUpdaters_})
        list->erase(std::remove(list->begin(), list->end(), nullptr), list->end());
    compactBehaviours_ = false;
}

void Scene::MergeAdded() {
    // Nulls must be gone before the merge, whose comparison reads through both pointers.
    CompactBehaviours();
    if (added_.empty()) return;
    auto before = [](const Behaviour* a, const Behaviour* b) {
        return RunsBefore(a, b, a->order_, b->order_);
    };
    added_.erase(std::remove(added_.begin(), added_.end(), nullptr), added_.end());
    // Creation orders are unique, so a plain sort is stable enough and needs no buffer.
    Sort::Pointers(added_, before);
    // Merged through a buffer kept between calls: a frame that makes objects allocates nothing.
    for (auto* list : {&updaters_, &lateUpdaters_}) {
        // A behaviour joins both lists, whichever hooks it overrides; its first call to a base
        // hook takes it out of that one.
        mergeScratch_.clear();
        std::merge(list->begin(), list->end(), added_.begin(), added_.end(),
                   std::back_inserter(mergeScratch_), before);
        list->swap(mergeScratch_);
    }
    added_.clear();
}

void Scene::RunStarts() {
    MergeAdded();
    // Objects created by a Start get theirs in the same pass, before any Update.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Behaviour* b = pendingStart_[i];
        // A behaviour that is disabled now is dropped by the clear below and starts only if it is
        // queued again.
        if (!b || b->started_ || !b->isActiveAndEnabled()) continue;
        b->started_ = true;
        // Only started behaviours are updated, and nothing starts between here and the
        // updates, so a behaviour joins the update lists now; most of a level never does.
        added_.push_back(b);
        // The flag and the entry in added_ come first: should Start destroy its own behaviour,
        // Unregister finds the entry and clears it.
        b->Start();
    }
    pendingStart_.clear();
}

void Scene::RunUpdates() {
    MergeAdded();
    size_t count = updaters_.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = updaters_[i];
        if (!b || !b->started_ || !b->isActiveAndEnabled()) continue;
        b->Update();
        // A behaviour its own hook destroyed has left the list already.
        if (updaters_[i] == b && b->baseUpdate_) {
            updaters_[i] = nullptr;
            compactBehaviours_ = true;
        }
    }
}

// Does not merge by itself: behaviours started this frame are in the list because RunUpdates
// merged them.
void Scene::RunLateUpdates() {
    size_t count = lateUpdaters_.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = lateUpdaters_[i];
        if (!b || !b->started_ || !b->isActiveAndEnabled()) continue;
        b->LateUpdate();
        if (lateUpdaters_[i] == b && b->baseLateUpdate_) {
            lateUpdaters_[i] = nullptr;
            compactBehaviours_ = true;
        }
    }
}

void Scene::DispatchTriggerEnter(Collider& a, GameObject* first, Collider& b, GameObject* second) {
    // A callback on the first object may destroy the second, which then gets no call.
    Handle<GameObject> secondHandle(second);
    // The receivers go into one list kept between calls, so a contact allocates nothing; should a
    // callback get here again, it stacks its receivers after these.
    static std::vector<Behaviour*> receivers;
    auto deliver = [](GameObject* target, Collider& other) {
        if (!target || target->destroyed() || !target->activeInHierarchy()) return;
        size_t begin = receivers.size();
        for (auto& c : target->components())
            if (auto* behaviour = c->As<Behaviour>()) receivers.push_back(behaviour);
        size_t end = receivers.size();
        Handle<GameObject> alive(target);
        for (size_t i = begin; i < end; ++i) {
            Behaviour* behaviour = receivers[i];
            if (!alive || behaviour->destroyed()) break;
            if (behaviour->awoken_) behaviour->OnTriggerEnter(other);
        }
        // Drops only this call's receivers. With three waiting in an outer call, a nested one uses
        // the slots from 3 up and leaves the three as they were.
        receivers.resize(begin);
    };
    deliver(first, b);
    if (secondHandle) deliver(second, a);
}

void Scene::Destroy(GameObject* object, float delay) {
    if (!object || object->destroyed()) return;
    // A delay of zero or less means the end of this frame.
    if (delay > 0.0f)
        destroyLater_.emplace_back(Handle<GameObject>(object), Time::time + delay);
    else
        destroyAtEndOfFrame_.emplace_back(object);
}

// Lists a parent before its children, so hooks run from the top down.
void Scene::CollectDestroying(GameObject* object, std::vector<GameObject*>& out) {
    out.push_back(object);
    for (Transform* child : object->transform_.children())
        CollectDestroying(child->gameObject(), out);
}

void Scene::DestroyImmediate(GameObject* object) {
    if (!object || object->destroyed()) return;
    // Hooks may destroy more: their objects are stacked above these, so read by index.
    size_t begin = doomed_.size();
    CollectDestroying(object, doomed_);
    size_t end = doomed_.size();
    // Must come before the object is detached below, while its parent can still be checked for a
    // layout.
    TouchHierarchy(object);
    // Hooks first, while everything is still intact.
    for (size_t i = begin; i < end; ++i) {
        for (auto& c : doomed_[i]->components_) {
            auto* b = c->As<Behaviour>();
            if (!b) continue;
            if (b->live_) {
                // Cleared before the hook, so that a hook that destroys the same object again does
                // not get a second OnDisable.
                b->live_ = false;
                b->OnDisable();
            }
        }
    }
    // A second pass, so the whole tree has had OnDisable before the first OnDestroy.
    for (size_t i = begin; i < end; ++i)
        for (auto& c : doomed_[i]->components_)
            if (auto* b = c->As<Behaviour>(); b && b->awoken_) b->OnDestroy();
    object->transform_.SetParent(nullptr, false);
    for (size_t i = begin; i < end; ++i) {
        GameObject* o = doomed_[i];
        // A hook above may have destroyed part of this tree already.
        if (o->destroyed()) continue;
        for (auto& c : o->components_) {
            if (auto* b = c->As<Behaviour>()) Unregister(b);
            c->MarkDestroyed();
        }
        o->MarkDestroyed();
        // Keep the memory until the end of the frame: a caller up the stack may still be running.
        size_t index = o->sceneIndex_;
        graveyard_.push_back(std::move(objects_[index]));
        // The last object fills the gap: removing B from A, B, C, D gives A, D, C, and D's index
        // becomes 1. Without that update D's own removal would take out the wrong slot.
        if (index + 1 != objects_.size()) {
            objects_[index] = std::move(objects_.back());
            objects_[index]->sceneIndex_ = index;
        }
        objects_.pop_back();
    }
    doomed_.resize(begin);
}

void Scene::DestroyComponent(Component* component) {
    if (!component || component->destroyed()) return;
    GameObject* owner = component->gameObject();
    if (auto* b = component->As<Behaviour>()) {
        if (b->live_) {
            b->live_ = false;
            b->OnDisable();
        }
        if (b->awoken_) b->OnDestroy();
        Unregister(b);
    }
    // Done while layoutComponent_ still names the component, so that losing the layout node itself
    // counts as a layout change.
    if (owner->layoutComponent_) TouchHierarchy(owner);
    auto& list = owner->components_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == component) {
            component->MarkDestroyed();
            deadComponents_.push_back(std::move(*it));
            list.erase(it);
            break;
        }
    }
    if (owner->layoutComponent_ == component) {
        owner->layoutComponent_ = nullptr;
        // The next layout node in component order takes over; with none left the field stays null.
        for (const auto& c : list)
            if (c->layoutNode()) {
                owner->layoutComponent_ = c.get();
                break;
            }
    }
}

void Scene::RunDestruction() {
    for (size_t i = 0; i < destroyLater_.size();) {
        auto& [handle, due] = destroyLater_[i];
        if (!handle) {
            // The last entry moves into this slot, so i stays put to check it as well.
            destroyLater_[i] = std::move(destroyLater_.back());
            destroyLater_.pop_back();
        } else if (Time::time >= due) {
            // `handle` refers into the slot, so it is copied out before the slot is overwritten.
            destroyAtEndOfFrame_.push_back(handle);
            destroyLater_[i] = std::move(destroyLater_.back());
            destroyLater_.pop_back();
        } else {
            ++i;
        }
    }
    // OnDestroy hooks may queue more destruction; finish it in the same frame.
    for (size_t i = 0; i < destroyAtEndOfFrame_.size(); ++i) {
        // A copy, because a hook that queues more destruction may move the list's storage.
        Handle<GameObject> target = destroyAtEndOfFrame_[i];
        if (target) DestroyImmediate(target.get());
    }
    destroyAtEndOfFrame_.clear();
    graveyard_.clear();
    deadComponents_.clear();
}

// Needs a current scene, while the two functions below do nothing without one.
GameObject* NewObject(const std::string& name, Transform* parent) {
    return Scene::current()->Create(name, parent);
}
void Destroy(GameObject* object, float delay) {
    if (Scene::current()) Scene::current()->Destroy(object, delay);
}
void DestroyImmediate(GameObject* object) {
    if (Scene::current()) Scene::current()->DestroyImmediate(object);
}
