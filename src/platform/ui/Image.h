#pragma once
#include <string>

#include "platform/ui/Graphic.h"

// A sprite (by id) or a plain colour filling the node's rectangle. A filled image shows only
// `fillAmount` of itself: a horizontal or vertical wipe, or a radial sweep around the centre.
class Image : public Graphic {
public:
    SABRE_COMPONENT(Image, Graphic);
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Where the fill starts. Horizontal: Left, Right. Vertical: Bottom, Top.
    // Radial360: Bottom, Right, Top, Left (the sweep starts pointing that way).
    enum FillOrigin { Left = 0, Right = 1, Bottom = 0, Top = 1 };
    enum RadialOrigin { RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3 };

    std::string sprite;  // empty: a plain rectangle of the colour
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    // Clamped to [0, 1].
    void setFillAmount(float amount);
    bool filled() const { return type == Type::Filled; }
    const char* kind() const override { return "Image"; }

private:
    float fillAmount_ = 1.0f;
};
