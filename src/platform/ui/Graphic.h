#pragma once
#include "platform/math/Color.h"
#include "platform/scene/Behaviour.h"

class RectTransform;

// Something drawn in a node's rectangle: the base of Image and Label. A graphic that is a
// raycast target catches presses over its rectangle (even when fully transparent); a press is
// handed to the nearest selectable on it or above it.
class Graphic : public Behaviour {
public:
    SABRE_COMPONENT(Graphic, Behaviour);
    Color color = Color::white();
    bool raycastTarget = true;

    float alpha() const { return color.a; }
    void setAlpha(float a) { color.a = a; }
    // Multiplied into the colour when drawn; written by a selectable that uses this graphic as
    // its target (pressed and disabled looks).
    Color tint() const { return tint_; }
    RectTransform* rectTransform() const;
    virtual const char* kind() const = 0;

private:
    friend class Selectable;
    Color tint_ = Color::white();
};
