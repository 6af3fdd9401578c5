#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/ui/UiAffine.h"
#include "platform/ui/UiRect.h"

// The layout of a UI node inside its parent's rectangle. Sizes and positions are canvas units
// (reference pixels). Rotation and scale are the object's Transform local rotation and scale.
//
// The Transform's local position stays the truth (tweens move it directly). The rectangle's
// anchor reference point is baked into it: changing the anchors or the pivot, or the parent's
// size, moves the local position so that anchoredPosition is kept. A node moved to another
// parent keeps its local position and reads a new anchoredPosition.
//
//   RectTransform* r = RectTransform::Create("revive", panel->transform());
//   r->SetAnchors({0.5f, 0}, {0.5f, 0});   // bottom centre of the parent
//   r->setSizeDelta({400, 160});
//   r->setAnchoredPosition({0, 240});
class RectTransform : public Component {
public:
    SABRE_COMPONENT(RectTransform, Component);
    // A new object with a rectangle under `parent` (may be null).
    static RectTransform* Create(const std::string& name, Transform* parent);
    // Bumped by every change of anchors, pivot or size, so a layout pass can be skipped when
    // nothing changed.
    static uint64_t layoutGeneration() { return layoutGeneration_; }

    Vector2 anchorMin() const { return anchorMin_; }
    void setAnchorMin(Vector2 v);
    Vector2 anchorMax() const { return anchorMax_; }
    void setAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 pivot() const { return pivot_; }
    void setPivot(Vector2 v);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(Vector2 v);
    Vector2 anchoredPosition() const;
    void setAnchoredPosition(Vector2 v);
    // Corners relative to the anchors: lower-left and upper-right.
    Vector2 offsetMin() const;
    void setOffsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void setOffsetMax(Vector2 v);
    // Fills the parent, inset by the given margins.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // The rectangle in local space; the pivot is the origin.
    UiRect rect() const;
    Vector2 size() const { return rect().size(); }
    RectTransform* parentRect() const;
    // The object's rectangle, as GetComponent<RectTransform>() finds it, starting from the
    // object's first layout node.
    static RectTransform* Of(const GameObject* object);

    UiAffine localToScreen() const;
    // Lower-left, upper-left, upper-right, lower-right.
    std::array<Vector2, 4> screenCorners() const;
    Vector2 screenCenter() const;
    bool ContainsScreenPoint(Vector2 screen) const;

    // Re-bakes the anchor point after the parent changed size (the canvas calls it every pass).
    void Reconcile();
    // The same for tree walks that already know the parent's rectangle (null: no parent rect);
    // returns this node's rectangle for the walk to hand down.
    UiRect ReconcileWithin(const UiRect* parentRect);
    // rect() for walks that know the parent's rectangle.
    UiRect RectWithin(const UiRect* parentRect) const;

protected:
    bool layoutNode() const override { return true; }

private:
    Vector2 AnchorPoint(const UiRect* parentRect) const;
    Vector2 AnchorPoint() const;
    void EnsureBaked() const;
    void Shift(Vector2 delta);
    void ReconcileChildren();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    mutable Vector2 baked_;  // anchor point contained in the local position
    mutable const Transform* bakedParent_ = nullptr;
    mutable bool isBaked_ = false;
    static inline uint64_t layoutGeneration_ = 0;
};
