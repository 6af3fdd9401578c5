/*
 * Computes UI rectangles from anchors, pivot and size, and keeps each node in place relative to
 * its anchors. A node's local x and y equal baked_, the anchor point last accounted for, plus its
 * anchoredPosition, which is derived and never stored. Setters therefore bake the old anchor
 * point, change the field, then shift the local position by the anchor point's movement. Changes
 * that alter the rectangle are passed down to the children, whose anchor points depend on it.
 */
#include "platform/ui/RectTransform.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace {
Vector2 Lerp(Vector2 a, Vector2 b, Vector2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

RectTransform* RectTransform::Create(const std::string& name, Transform* parent) {
    GameObject* object = NewObject(name, parent);
    auto* rect = object->AddComponent<RectTransform>();
    // Bakes against the parent's present size; if this waited for the first read, a resize in
    // between would go unnoticed.
    rect->EnsureBaked();
    return rect;
}

RectTransform* RectTransform::Of(const GameObject* object) {
    Component* first = object->layoutComponent();
    if (!first) return nullptr;
    if (auto* rect = first->As<RectTransform>()) return rect;
    // The first layout node may be of another type, so the remaining layout nodes are searched as
    // well.
    for (const auto& c : object->components())
        if (c->layoutNode())
            if (auto* rect = c->As<RectTransform>()) return rect;
    return nullptr;
}

RectTransform* RectTransform::parentRect() const {
    Transform* parent = transform()->parent();
    return parent ? Of(parent->gameObject()) : nullptr;
}

UiRect RectTransform::RectWithin(const UiRect* parent) const {
    Vector2 parentSize = parent ? parent->size() : Vector2::zero();
    // The anchors claim a share of the parent and sizeDelta is added to it. In a parent 1000 wide,
    // anchors 0 to 1 with a delta of -40 give 960, and a centred pivot puts the left edge at -480.
    Vector2 size = Mul(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

UiRect RectTransform::rect() const {
    RectTransform* p = parentRect();
    if (!p) return RectWithin(nullptr);
    // Recurses up to the topmost rectangle on every call, since nothing is cached; tree walks
    // should use RectWithin instead.
    UiRect pr = p->rect();
    return RectWithin(&pr);
}

// In a parent 1000 wide with a centred pivot, the left edge is at -500. Anchors 0 to 0 give -500,
// while anchors 0 to 1 with our pivot at 0.5 give 0.
Vector2 RectTransform::AnchorPoint(const UiRect* parent) const {
    if (!parent) return Vector2::zero();
    // The anchor rectangle's point at our pivot, in the parent's local space.
    return parent->min() + Mul(parent->size(), Lerp(anchorMin_, anchorMax_, pivot_));
}

Vector2 RectTransform::AnchorPoint() const {
    RectTransform* p = parentRect();
    if (!p) return Vector2::zero();
    UiRect pr = p->rect();
    return AnchorPoint(&pr);
}

void RectTransform::EnsureBaked() const {
    const Transform* parent = transform()->parent();
    if (isBaked_ && bakedParent_ == parent) return;
    // New, or moved to another parent: the local position stays and is read against this parent.
    baked_ = AnchorPoint();
    bakedParent_ = parent;
    isBaked_ = true;
}

void RectTransform::Shift(Vector2 delta) {
    if (delta == Vector2::zero()) return;
    Transform* t = transform();
    Vector3 p = t->localPosition();
    t->setLocalPosition({p.x + delta.x, p.y + delta.y, p.z});
}

// If that parent grows to 1200, a left-anchored child's anchor point goes from -500 to -600, so
// its local x moves by -100 and its anchoredPosition stays the same.
void RectTransform::Reconcile() {
    EnsureBaked();
    Vector2 now = AnchorPoint();
    Shift(now - baked_);
    baked_ = now;
}

UiRect RectTransform::ReconcileWithin(const UiRect* parent) {
    EnsureBaked();
    Vector2 now = AnchorPoint(parent);
    Shift(now - baked_);
    baked_ = now;
    return RectWithin(parent);
}

// Stops at a child without a rectangle: nodes directly below it have no parent rectangle, so their
// anchor point is zero whatever the size here.
void RectTransform::ReconcileChildren() {
    for (Transform* child : transform()->children()) {
        if (auto* r = Of(child->gameObject())) {
            r->Reconcile();
            r->ReconcileChildren();
        }
    }
}

void RectTransform::setAnchorMin(Vector2 v) { SetAnchors(v, anchorMax_); }
void RectTransform::setAnchorMax(Vector2 v) { SetAnchors(anchorMin_, v); }

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    ++layoutGeneration_;
    // Must run before the fields change. Baking afterwards would take in the new anchors, and
    // Reconcile would find nothing to shift.
    EnsureBaked();
    anchorMin_ = min;
    anchorMax_ = max;
    Reconcile();
    ReconcileChildren();
}

void RectTransform::setPivot(Vector2 v) {
    ++layoutGeneration_;
    EnsureBaked();
    pivot_ = v;
    Reconcile();
    // A new pivot keeps the size but moves the rectangle's edges in local space, so the children's
    // anchor points move too.
    ReconcileChildren();
}

void RectTransform::setSizeDelta(Vector2 v) {
    ++layoutGeneration_;
    EnsureBaked();
    sizeDelta_ = v;
    // The node's own anchor point does not depend on sizeDelta_, so only the children need
    // reconciling.
    ReconcileChildren();
}

Vector2 RectTransform::anchoredPosition() const {
    EnsureBaked();
    Vector3 p = transform()->localPosition();
    return Vector2{p.x, p.y} - baked_;
}

// Leaves layoutGeneration_ alone, because a move changes no rectangle in local space.
void RectTransform::setAnchoredPosition(Vector2 v) {
    EnsureBaked();
    Shift(v - anchoredPosition());
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Mul(sizeDelta_, pivot_); }
Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Mul(sizeDelta_, Vector2::one() - pivot_);
}

// Moves the lower-left corner and keeps the upper-right one fixed. With width 100, pivot 0.5 and
// position 0, going from -50 to -70 gives delta -20, width 120 and position -10, so the right
// offset stays 50.
void RectTransform::setOffsetMin(Vector2 v) {
    Vector2 delta = v - offsetMin();
    Vector2 position = anchoredPosition();
    setSizeDelta(sizeDelta_ - delta);
    setAnchoredPosition(position + Mul(delta, Vector2::one() - pivot_));
}

// The mirror case: going from 50 to 70 gives width 120 and position 10, so the left offset stays
// -50.
void RectTransform::setOffsetMax(Vector2 v) {
    Vector2 delta = v - offsetMax();
    Vector2 position = anchoredPosition();
    setSizeDelta(sizeDelta_ + delta);
    setAnchoredPosition(position + Mul(delta, pivot_));
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    // Anchors go first because the offsets are measured from them. Margins of 10 left and 30 right
    // end as a sizeDelta.x of -40.
    SetAnchors(Vector2::zero(), Vector2::one());
    setOffsetMin({left, bottom});
    setOffsetMax({-right, -top});
}

// Takes world x and y as screen coordinates and drops z, so a node turned about its x or y axis is
// flattened onto the screen.
UiAffine RectTransform::localToScreen() const {
    const Transform* t = transform();
    Vector3 o = t->position();
    Quaternion q = t->rotation();
    Vector3 s = t->lossyScale();
    Vector3 x = q * Vector3{s.x, 0, 0};
    Vector3 y = q * Vector3{0, s.y, 0};
    return {{o.x, o.y}, {x.x, x.y}, {y.x, y.y}};
}

std::array<Vector2, 4> RectTransform::screenCorners() const {
    UiAffine m = localToScreen();
    UiRect r = rect();
    return {m.Apply({r.xMin(), r.yMin()}), m.Apply({r.xMin(), r.yMax()}),
            m.Apply({r.xMax(), r.yMax()}), m.Apply({r.xMax(), r.yMin()})};
}

Vector2 RectTransform::screenCenter() const { return localToScreen().Apply(rect().center()); }

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    Vector2 local;
    // When Invert reports failure, the point counts as outside and local is not read.
    return localToScreen().Invert(screen, local) && rect().Contains(local);
}
