#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"

class GameObject;

// Hears that a watched transform's world pose may have changed: once, when the pose turns from
// read to changed, so a watcher reads the pose back whenever it handles the news.
class TransformWatcher {
public:
    virtual void PoseChanged(int tag) = 0;

protected:
    ~TransformWatcher() = default;
};

// Works out poses that are only needed now and then: a transform deferred to it (Transform::Defer)
// asks it to settle before its pose is next read or written.
class DeferredPose {
public:
    virtual void Settle() = 0;

protected:
    ~DeferredPose() = default;
};

// A world pose as the tree caches it.
struct WorldPose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::one();

    // Where a child with these local values stands: the tree's own arithmetic, so a pose worked
    // out ahead of the tree has the bits the tree would give it.
    WorldPose Child(Vector3 localPosition, Quaternion localRotation, Vector3 localScale) const {
        return {position + rotation * Vector3::Scale(scale, localPosition),
                rotation * localRotation, Vector3::Scale(scale, localScale)};
    }
};

// Position, rotation and scale in a parent hierarchy. World values are cached and recomputed
// only after this transform or one of its ancestors changed.
class Transform {
public:
    explicit Transform(GameObject* owner) : gameObject_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return gameObject_; }

    Vector3 localPosition() const {
        SettleDeferred();
        return localPosition_;
    }
    void setLocalPosition(Vector3 p);
    Quaternion localRotation() const {
        SettleDeferred();
        return localRotation_;
    }
    void setLocalRotation(Quaternion q);
    // Both at once: the subtree is marked changed once instead of twice.
    void SetLocalPositionAndRotation(Vector3 p, Quaternion q);
    Vector3 localScale() const {
        SettleDeferred();
        return localScale_;
    }
    void setLocalScale(Vector3 s);
    Vector3 localEulerAngles() const { return localRotation().eulerAngles(); }
    void setLocalEulerAngles(Vector3 e) { setLocalRotation(Quaternion::Euler(e)); }

    Vector3 position() const {
        if (dirty_) UpdateWorld();
        return world_.position;
    }
    void setPosition(Vector3 p);
    Quaternion rotation() const {
        if (dirty_) UpdateWorld();
        return world_.rotation;
    }
    void setRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vector3 e) { setRotation(Quaternion::Euler(e)); }
    // Product of the scales up the hierarchy, per axis.
    Vector3 lossyScale() const;
    WorldPose world() const {
        if (dirty_) UpdateWorld();
        return world_;
    }
    // Changes whenever the world pose may have changed: a new local pose of this transform or an
    // ancestor, or a new parent anywhere up the chain. Equal values mean the same pose and chain,
    // so a cache of world values can be kept without comparing them.
    uint64_t poseVersion() const {
        if (dirty_) UpdateWorld();
        return poseVersion_;
    }

    // One watcher per transform (null for none), told `tag` with each change.
    void Watch(TransformWatcher* watcher, int tag) {
        watcher_ = watcher;
        watchTag_ = tag;
    }
    TransformWatcher* watcher() const { return watcher_; }
    int watchTag() const { return watchTag_; }

    // Leaves this transform's pose to `pose` until it is next read or written, when the pose is
    // settled first; meanwhile the transform counts as changed. `pose` calls Settled() on each
    // transform it settles, before it writes them.
    void Defer(DeferredPose* pose) {
        deferred_ = pose;
        MarkDirty();
    }
    void Settled() { deferred_ = nullptr; }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void setForward(Vector3 f) { setRotation(Quaternion::LookRotation(f)); }

    Vector3 TransformPoint(Vector3 p) const;
    Vector3 InverseTransformPoint(Vector3 p) const;
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const {
        return Quaternion::Inverse(rotation()) * d;
    }
    Vector3 TransformVector(Vector3 v) const {
        return rotation() * Vector3::Scale(lossyScale(), v);
    }

    void Translate(Vector3 delta, bool world = false);
    // Turns about the object's own axes (or the world's).
    void Rotate(Vector3 eulers, bool world = false);
    void LookAt(Vector3 target, Vector3 up = Vector3::up());

    Transform* parent() const { return parent_; }
    // Keeps the world pose by default, as the engine convention goes.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_[index]; }
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() {
        SetSiblingIndex(static_cast<int>(parent_ ? parent_->children_.size() : 0));
    }
    // A child by name, or a path of names separated by '/'.
    Transform* Find(const std::string& path) const;
    Transform* root();
    bool IsChildOf(const Transform* other) const;

private:
    friend class GameObject;
    void MarkDirty();
    void UpdateWorld() const;
    void SettleDeferred() const {
        if (deferred_) deferred_->Settle();
    }

    GameObject* gameObject_;
    // First, beside the owner's activity flags: the per-step checks read only these.
    mutable bool dirty_ = true;
    uint64_t poseVersion_ = 0;  // bumped each time the transform turns dirty
    TransformWatcher* watcher_ = nullptr;
    int watchTag_ = -1;
    DeferredPose* deferred_ = nullptr;  // dirty while set
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();

    mutable WorldPose world_;
};
