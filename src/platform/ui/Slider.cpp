/*
 * Keeps a number between two bounds, shows it through anchors or an image's fill amount, and turns
 * a pointer position back into that number. Both setters and the drag end in Set, which clamps,
 * updates the visuals and only then notifies. Bounds, rounding and direction are plain public
 * fields, so writing one moves nothing on screen until UpdateVisuals runs again.
 */
#include "platform/ui/Slider.h"

#include <algorithm>

#include "platform/math/Mathf.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {
bool Reversed(Slider::Direction d) {
    return d == Slider::Direction::RightToLeft || d == Slider::Direction::TopToBottom;
}
int Axis(Slider::Direction d) {
    return d == Slider::Direction::BottomToTop || d == Slider::Direction::TopToBottom ? 1 : 0;
}
float& AxisOf(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

float Slider::Clamp(float v) const {
    // The bounds may be given in either order, so they are sorted before clamping.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Mathf::Clamp(v, lo, hi);
    return wholeNumbers ? Mathf::Round(v) : v;
}

// Clamps on reading too, because the bounds can change after value_ was stored.
float Slider::value() const { return Clamp(value_); }
void Slider::setValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
    float before = value();
    value_ = Clamp(v);
    UpdateVisuals();
    if (notify && value_ != before) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    return minValue == maxValue ? 0.0f : Mathf::InverseLerp(minValue, maxValue, value());
}

void Slider::setNormalizedValue(float t) { setValue(Mathf::Lerp(minValue, maxValue, t)); }

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    int axis = Axis(direction);
    bool reversed = Reversed(direction);
    if (RectTransform* fill = fillRect.get()) {
        Image* image = fill->gameObject()->GetComponent<Image>();
        if (image && image->filled()) {
            image->setFillAmount(t);
        } else {
            Vector2 min = Vector2::zero(), max = Vector2::one();
            // A reversed fill grows from the far end: t = 0.25 gives anchors 0.75 to 1 instead of
            // 0 to 0.25.
            if (reversed)
                AxisOf(min, axis) = 1.0f - t;
            else
                AxisOf(max, axis) = t;
            fill->SetAnchors(min, max);
        }
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 min = handle->anchorMin(), max = handle->anchorMax();
        // Both anchors meet at one point along the axis, and the other axis keeps its anchors.
        AxisOf(min, axis) = AxisOf(max, axis) = reversed ? 1.0f - t : t;
        handle->SetAnchors(min, max);
    }
}

RectTransform* Slider::slideArea() const {
    if (RectTransform* h = handleRect.get(); h && h->parentRect()) return h->parentRect();
    if (RectTransform* f = fillRect.get(); f && f->parentRect()) return f->parentRect();
    return rectTransform();
}

void Slider::OnDrag(Vector2 screen) {
    if (!dragEnabled || !IsInteractable()) return;
    RectTransform* area = slideArea();
    Vector2 local;
    if (!area || !area->localToScreen().Invert(screen, local)) return;
    int axis = Axis(direction);
    UiRect r = area->rect();
    Vector2 min = r.min(), size = r.size();
    float extent = AxisOf(size, axis);
    if (extent <= 0.0f) return;
    // With a left edge of -100 and a width of 200, local x = 50 gives 150 / 200 = 0.75, or 0.25
    // when reversed.
    float t = Mathf::Clamp01((AxisOf(local, axis) - AxisOf(min, axis)) / extent);
    setNormalizedValue(Reversed(direction) ? 1.0f - t : t);
}
