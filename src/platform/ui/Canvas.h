#pragma once
#include <string>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

class RectTransform;

// A screen-space UI root. Its tree is laid out in canvas units of a 1080 x 1920 reference
// resolution, scaled to the screen. The canvas object's Transform maps canvas units to screen
// pixels (world position = pixels from the bottom-left), so world positions of UI nodes are
// screen pixels and tweens between nodes of different screens just work.
//
// Scaling: the factor blends width and height in log space by `matchWidthOrHeight`
// (0 = match width, 1 = match height). The default 0 matches width: a portrait phone taller than
// 9:16 (9:19.5 is 1080 x 2340) keeps the full 1080 units across and gains height, so nothing
// designed for 1080 x 1920 falls off the sides; top- and bottom-anchored nodes move apart.
// `Expand` picks the smaller of the two ratios instead, so the whole reference rectangle fits
// on any screen (landscape windows too).
class Canvas : public Component {
public:
    SABRE_COMPONENT(Canvas, Component);
    enum class ScaleMode { MatchWidthOrHeight, Expand };

    Vector2 referenceResolution{1080, 1920};
    ScaleMode scaleMode = ScaleMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;
    // A screen wider than it is tall uses Expand whatever `scaleMode` says, so a portrait layout
    // stays whole in a landscape window; portrait screens keep `scaleMode`.
    bool expandWhenLandscape = false;
    // Higher draws later and is hit first.
    int sortingOrder = 0;

    Canvas();
    ~Canvas() override;

    // A new root object with a canvas and a rectangle, already fitted to the screen.
    static Canvas* Create(const std::string& name = "Canvas");
    static float ScaleFactorFor(Vector2 reference, Vector2 screen, ScaleMode mode, float match);

    RectTransform* rectTransform() const;
    // Screen pixels per canvas unit, as of the last layout.
    float scaleFactor() const { return scaleFactor_; }
    // Canvas size in canvas units.
    Vector2 size() const;

    // Fits the canvas to the screen size held by Input, then brings every node's anchors and
    // every grid up to date. Cheap when nothing changed.
    void UpdateLayout();
    static void UpdateAllLayouts();
    // Live canvases (not templates) in drawing order: sortingOrder, then creation.
    static std::vector<Canvas*> All();

private:
    // Fits the canvas object to the screen; false when it has no object.
    bool Fit();
    // Live canvases in drawing order, into a list kept between calls.
    static const std::vector<Canvas*>& Ordered();

    float scaleFactor_ = 1.0f;
    uint64_t order_ = 0;
};
