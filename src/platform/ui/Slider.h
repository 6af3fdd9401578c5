#pragma once
#include "platform/scene/Object.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

class RectTransform;

// A value in [minValue, maxValue], shown by stretching the fill rectangle and placing the
// handle along the slide area (the handle's or fill's parent, else the slider's own rectangle).
// Changing the value notifies onValueChanged only when it really changes.
class Slider : public Selectable {
public:
    SABRE_COMPONENT(Slider, Selectable);
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    // A press or drag on the slider moves the value to the pointer.
    bool dragEnabled = true;
    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;
    UiEvent<float> onValueChanged;

    float value() const;
    void setValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float t);
    // Places the fill and the handle for the current value.
    void UpdateVisuals();
    const char* kind() const override { return "Slider"; }

protected:
    void OnEnable() override;
    void OnPointerDown(Vector2 screen) override { OnDrag(screen); }
    void OnDrag(Vector2 screen) override;

private:
    float Clamp(float v) const;
    void Set(float v, bool notify);
    RectTransform* slideArea() const;

    float value_ = 0.0f;
};
