#pragma once
#include <array>
#include <vector>

#include "platform/math/Color.h"
#include "platform/ui/UiAffine.h"
#include "platform/ui/UiRect.h"

class Canvas;
class GameObject;
class Graphic;
class Image;
class Label;

// One graphic to draw, everything resolved: the renderer needs nothing else.
struct UiDrawItem {
    const Canvas* canvas = nullptr;
    const GameObject* node = nullptr;
    const Graphic* graphic = nullptr;
    const Image* image = nullptr;  // exactly one of image and label is set
    const Label* label = nullptr;
    UiAffine toScreen;  // node-local canvas units to screen pixels
    UiRect rect;        // in node-local units
    std::array<Vector2, 4>
        corners;  // screen pixels: lower-left, upper-left, upper-right, lower-right
    Color color;  // the graphic's colour times its tint, alpha times the groups' alpha
    float groupAlpha = 1.0f;
    float pixelScale = 1.0f;  // screen pixels per local unit along y (font sizes)
};

// Walks every canvas in drawing order (back to front) and lists what is to be drawn: active,
// enabled graphics whose groups are not fully transparent. The event system lays the tree out at
// the end of every frame, just before rendering; outside the frame loop (tools, tests after a
// screen resize or a grid change) call Canvas::UpdateAllLayouts() first.
class UiDrawList {
public:
    static void Collect(std::vector<UiDrawItem>& out);
    static std::vector<UiDrawItem> Collect();
};
