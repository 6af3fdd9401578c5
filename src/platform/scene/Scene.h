#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"

class Collider;

// Owns every object, delivers the behaviour hooks and carries out destruction.
// The frame loop (Application) drives it; game code reaches it through the free functions below.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    static Scene* current() { return current_; }
    static void setCurrent(Scene* scene) { current_ = scene; }

    // Back to a new scene's state, keeping the lists' memory: every object goes without its hooks
    // (as at the scene's end), queued work is dropped, and creation orders and generations start
    // again, so a scene built anew after it runs its behaviours in a fresh scene's order. Takes a
    // new id, so lookups cached in the old one miss. Not from inside a frame.
    void Reset();

    GameObject* Create(const std::string& name, Transform* parent = nullptr);
    // Takes effect at the end of the frame, or `delay` seconds of game time later.
    void Destroy(GameObject* object, float delay = 0.0f);
    void DestroyImmediate(GameObject* object);
    void DestroyComponent(Component* component);

    template <typename T>
    T* FindObjectOfType() const {
        for (auto& object : objects_) {
            if (object->isTemplate_) continue;
            if (T* found = object->GetComponent<T>()) return found;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (auto& object : objects_)
            if (!object->isTemplate_)
                for (T* c : object->GetComponents<T>()) out.push_back(c);
        return out;
    }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    // Bumped whenever a component is added, so a failed search need not be repeated until then.
    uint64_t componentGeneration() const { return componentGeneration_; }
    // Bumped whenever an object is made, destroyed, re-parented, activated or deactivated.
    uint64_t hierarchyGeneration() const { return hierarchyGeneration_; }
    // The same, counting only changes a UI layout can see: those to a layout node or to a child of
    // one (see Component::layoutNode), so that objects coming and going in the world do not send
    // the layout down every node.
    uint64_t layoutHierarchyGeneration() const { return layoutHierarchyGeneration_; }
    // `object` changed; `formerParent` is its parent before a move.
    void TouchHierarchy(const GameObject* object, const Transform* formerParent = nullptr);
    // Unique for the life of the program (a new scene may reuse an old one's address).
    uint64_t id() const { return id_; }
    size_t objectCount() const { return objects_.size(); }

    // While a wake scope is open, new objects and components wait for their Awake/OnEnable
    // until the outermost scope closes, so a factory can set fields first.
    void SuspendWake() { ++wakeSuspended_; }
    void ResumeWake();
    bool wakeSuspended() const { return wakeSuspended_ > 0; }

    // Frame phases, called by the frame loop in this order.
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void RunDestruction();
    // Both sides' behaviours hear of a beginning trigger contact.
    void DispatchTriggerEnter(Collider& a, GameObject* aOwner, Collider& b, GameObject* bOwner);

private:
    friend class GameObject;
    friend class Behaviour;
    void Register(Behaviour* behaviour);
    void Unregister(Behaviour* behaviour);
    void QueueStart(Behaviour* behaviour);
    void MergeAdded();
    void CompactBehaviours();
    void CollectDestroying(GameObject* object, std::vector<GameObject*>& out);

    static inline Scene* current_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    // Started behaviours, sorted by execution order, then creation. Behaviours whose hook turned
    // out to be the base one leave the list of that hook. `added_` holds those started since.
    std::vector<Behaviour*> updaters_;
    std::vector<Behaviour*> lateUpdaters_;
    std::vector<Behaviour*> mergeScratch_;
    std::vector<Behaviour*> added_;
    std::vector<Behaviour*> pendingStart_;
    std::vector<Handle<GameObject>> destroyAtEndOfFrame_;
    std::vector<std::pair<Handle<GameObject>, float>> destroyLater_;
    std::vector<std::unique_ptr<Component>> deadComponents_;
    std::vector<Handle<GameObject>> deferredWake_;
    // Stacks of copies for walks whose hooks may change what is walked, kept between calls.
    std::vector<Component*> componentScratch_;
    std::vector<Transform*> childScratch_;
    std::vector<GameObject*> doomed_;
    int wakeSuspended_ = 0;
    uint64_t nextOrder_ = 1;
    uint64_t componentGeneration_ = 0;
    uint64_t hierarchyGeneration_ = 0;
    uint64_t layoutHierarchyGeneration_ = 0;
    uint64_t id_;
    static inline uint64_t nextId_ = 1;
    bool compactBehaviours_ = false;
};

// Opens a wake scope on the current scene for its lifetime.
class WakeScope {
public:
    WakeScope() : scene_(Scene::current()) {
        if (scene_) scene_->SuspendWake();
    }
    ~WakeScope() {
        if (scene_) scene_->ResumeWake();
    }
    WakeScope(const WakeScope&) = delete;
    WakeScope& operator=(const WakeScope&) = delete;

private:
    Scene* scene_;
};

// Shorthands for the current scene.
GameObject* NewObject(const std::string& name, Transform* parent = nullptr);
void Destroy(GameObject* object, float delay = 0.0f);
void DestroyImmediate(GameObject* object);
template <typename T>
T* FindObjectOfType() {
    return Scene::current() ? Scene::current()->FindObjectOfType<T>() : nullptr;
}

// The cached single-object accessor: looks the object up on first use and again once the cached
// one has been destroyed.
template <typename T>
class SingleObject {
public:
    T* get() {
        if (cached_) return cached_.get();
        Scene* scene = Scene::current();
        if (!scene) return nullptr;
        // Nothing new since the last miss: the answer is still "none".
        if (scene->id() == missedIn_ && scene->componentGeneration() == missedAt_) return nullptr;
        cached_.Reset(scene->FindObjectOfType<T>());
        if (!cached_) {
            missedIn_ = scene->id();
            missedAt_ = scene->componentGeneration();
        }
        return cached_.get();
    }

private:
    Handle<T> cached_;
    uint64_t missedIn_ = 0;
    uint64_t missedAt_ = 0;
};
