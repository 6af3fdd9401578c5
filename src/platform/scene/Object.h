#pragma once
#include <cstdint>
#include <memory>

// Base of everything in the scene that can be destroyed while others still refer to it.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t instanceId() const { return id_; }
    bool destroyed() const { return destroyed_; }
    // Counts objects marked destroyed, so that a cache of objects knows when to look for them.
    static uint64_t destructions() { return destructions_; }

private:
    template <typename T>
    friend class Handle;
    friend class Scene;
    friend class GameObject;
    void MarkDestroyed() {
        *life_ = false;
        destroyed_ = true;
        ++destructions_;
    }

    uint64_t id_;
    std::shared_ptr<bool> life_;  // shared with handles, which outlive the object
    bool destroyed_ = false;      // the same, read without going through the shared flag
    static inline uint64_t destructions_ = 0;
};

// A weak reference: reads as empty once its target has been destroyed.
template <typename T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) { Reset(target); }

    void Reset(T* target = nullptr) {
        ptr_ = target;
        life_ = target ? static_cast<const Object*>(target)->life_ : nullptr;
    }
    T* get() const { return life_ && *life_ ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<bool> life_;
};
