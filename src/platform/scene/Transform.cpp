/*
 * Keeps a tree of local poses and works out world poses from them only when one is read. A write
 * stores local values and marks the subtree dirty; a read walks up to the nearest clean ancestor
 * and composes back down, leaving that chain clean. So a clean transform has no dirty ancestor,
 * and marking can stop at the first dirty node it meets. World setters convert into the parent's
 * space and go through the local ones. A deferred pose is settled before local values are used or
 * replaced.
 */
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace {
// A zero axis gives 0 instead of infinity: scale (2, 0, 1) inverts to (0.5, 0, 1), so a flattened
// axis maps to local 0.
Vector3 SafeInverse(Vector3 s) {
    auto inv = [](float v) { return v != 0.0f ? 1.0f / v : 0.0f; };
    return {inv(s.x), inv(s.y), inv(s.z)};
}

// Comparing bits tells 0.0 from -0.0 and lets a NaN equal itself, neither of which == would do.
uint32_t Bits(float v) {
    uint32_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}
// To the bit, so that a write of the value already there (many a behaviour sets its pose every
// frame) leaves the cached world poses, and whatever keys off them, untouched.
bool Same(Vector3 a, Vector3 b) {
    return Bits(a.x) == Bits(b.x) && Bits(a.y) == Bits(b.y) && Bits(a.z) == Bits(b.z);
}
bool Same(Quaternion a, Quaternion b) {
    return Bits(a.x) == Bits(b.x) && Bits(a.y) == Bits(b.y) && Bits(a.z) == Bits(b.z) &&
           Bits(a.w) == Bits(b.w);
}
}  // namespace

void Transform::MarkDirty() {
    // Descendants of a dirty transform are dirty already.
    if (dirty_) return;
    dirty_ = true;
    ++poseVersion_;
    if (watcher_) watcher_->PoseChanged(watchTag_);
    for (Transform* child : children_) child->MarkDirty();
}

void Transform::UpdateWorld() const {
    // Comes before the dirty test and the local reads, since settling may write this very pose.
    SettleDeferred();
    if (!dirty_) return;
    if (parent_) {
        // The parent must be current first: its cached pose is read directly on the next line,
        // without a check.
        parent_->UpdateWorld();
        world_ = parent_->world_.Child(localPosition_, localRotation_, localScale_);
    } else {
        world_ = {localPosition_, localRotation_, localScale_};
    }
    dirty_ = false;
}

void Transform::setLocalPosition(Vector3 p) {
    // Settled before the write, or a pose still pending could later replace `p`.
    SettleDeferred();
    if (Same(p, localPosition_)) return;
    localPosition_ = p;
    dirty_ = false;  // force propagation below
    MarkDirty();
}
void Transform::setLocalRotation(Quaternion q) {
    SettleDeferred();
    // Normalized before the comparison, because the stored value is: an unnormalized copy of the
    // same rotation can then still count as unchanged.
    q = q.normalized();
    if (Same(q, localRotation_)) return;
    localRotation_ = q;
    dirty_ = false;
    MarkDirty();
}
void Transform::SetLocalPositionAndRotation(Vector3 p, Quaternion q) {
    SettleDeferred();
    q = q.normalized();
    if (Same(p, localPosition_) && Same(q, localRotation_)) return;
    localPosition_ = p;
    localRotation_ = q;
    dirty_ = false;
    MarkDirty();
}
void Transform::setLocalScale(Vector3 s) {
    SettleDeferred();
    if (Same(s, localScale_)) return;
    localScale_ = s;
    dirty_ = false;
    MarkDirty();
}

Vector3 Transform::lossyScale() const {
    UpdateWorld();
    return world_.scale;
}

void Transform::setPosition(Vector3 p) {
    setLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}
void Transform::setRotation(Quaternion q) {
    setLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

Vector3 Transform::TransformPoint(Vector3 p) const {
    UpdateWorld();
    return world_.position + world_.rotation * Vector3::Scale(world_.scale, p);
}
Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    UpdateWorld();
    // Undoes TransformPoint in reverse order. With the origin at (10, 0, 0), no rotation and scale
    // 2, the point (14, 0, 0) becomes 4, then 2 along x.
    Vector3 local = Quaternion::Inverse(world_.rotation) * (p - world_.position);
    // Most objects are not scaled, and times 1 / 1 changes no bit.
    if (Same(world_.scale, Vector3::one())) return local;
    return Vector3::Scale(SafeInverse(world_.scale), local);
}

void Transform::Translate(Vector3 delta, bool world) {
    setPosition(position() + (world ? delta : TransformDirection(delta)));
}
void Transform::Rotate(Vector3 eulers, bool world) {
    Quaternion q = Quaternion::Euler(eulers);
    if (world)
        setRotation(q * rotation());
    else
        setLocalRotation(localRotation() * q);
}
void Transform::LookAt(Vector3 target, Vector3 up) {
    Vector3 d = target - position();
    // A target within about 1e-6 units gives no usable direction, so the rotation stays as it is.
    if (d.sqrMagnitude() > 1e-12f) setRotation(Quaternion::LookRotation(d, up));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    SettleDeferred();  // the pose it was given belongs under the parent it had
    if (parent && parent->IsChildOf(this)) return;  // would make a cycle
    const Transform* former = parent_;
    // World values are read while the old parent is still linked; after the relink they would be
    // worked out under the new one.
    Vector3 p = position();
    Quaternion r = rotation();
    Vector3 s = lossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        // Relies on a parented transform being in its parent's list; erasing the end iterator
        // would be undefined.
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        // World scale 2 under a parent of scale 4 becomes local 0.5. The fields are written
        // directly, so the subtree is marked once for all three.
        localScale_ = Vector3::Scale(s, SafeInverse(ps));
        localRotation_ = parent_ ? Quaternion::Inverse(parent_->rotation()) * r : r;
        localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    }
    dirty_ = false;
    MarkDirty();
    if (Scene* scene = gameObject_->scene()) scene->TouchHierarchy(gameObject_, former);
    gameObject_->OnParentChanged();
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::find(s.begin(), s.end(), this));
    // The index counts the siblings without this one. Of three, asking for 3 clamps to 2, the last
    // place, which is what SetAsLastSibling relies on.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
    if (Scene* scene = gameObject_->scene()) scene->TouchHierarchy(gameObject_);
}

Transform* Transform::Find(const std::string& path) const {
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->gameObject_->name != head) continue;
        if (slash == std::string::npos) return child;
        // A failed branch does not end the search: with two children named "a", "a/b" tries the
        // second when the first has no "b".
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// Counts a transform as a child of itself; null gives false.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}
