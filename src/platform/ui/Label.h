#pragma once
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/UiAlignment.h"

// A text label drawn in the node's rectangle. `fontSize` is in canvas units (the height of a
// line); the renderer multiplies it by the node's scale to screen pixels.
class Label : public Graphic {
public:
    SABRE_COMPONENT(Label, Graphic);
    std::string text;
    float fontSize = 48.0f;
    UiAlignment alignment = UiAlignment::MiddleCenter;
    bool bold = false;
    // Wrap at the rectangle's width; otherwise lines run past it.
    bool wrap = true;
    float lineSpacing = 1.0f;
    // A dark ring around the glyphs, for text that lies over the moving world.
    bool outline = false;

    const char* kind() const override { return "Label"; }
};
