#pragma once
#include <functional>
#include <vector>

#include "platform/input/InputSource.h"

// Touches, the mouse and keys of the page as input events. Touches on the canvas are handled
// and kept from the browser (no scrolling, zooming, emulated mouse events or long-press menu);
// each finger keeps its id, and the game reads the first one as the pointer. On a desktop
// browser the left mouse button is the finger: pressed on the canvas, released anywhere.
// Positions are canvas pixels from the bottom-left corner.
//
// The page's own listener (index.html) unlocks the sound on the first activation.
class WebInput : public InputSource {
public:
    // Returns true when the event was consumed and must not reach the game (a service card).
    using PointerFilter = std::function<bool(const InputEvent& event)>;

    WebInput();
    ~WebInput() override;
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    void Poll(std::vector<InputEvent>& events) override;
    void Push(const InputEvent& event);
    void setPointerFilter(PointerFilter filter) { filter_ = std::move(filter); }
    // Adds events of its own as each poll begins: presses the filter held back and now lets go.
    using PointerHandOver = std::function<void(std::vector<InputEvent>& events)>;
    void setPointerHandOver(PointerHandOver handOver) { handOver_ = std::move(handOver); }
    // Canvas size in device pixels, and in CSS pixels, for converting event positions.
    void SetCanvasSize(int pixelWidth, int pixelHeight, double cssWidth, double cssHeight);
    Vector2 ToPixels(double cssX, double cssY) const;

private:
    std::vector<InputEvent> pending_;
    PointerFilter filter_;
    PointerHandOver handOver_;
    int pixelWidth_ = 1, pixelHeight_ = 1;
    double cssWidth_ = 1, cssHeight_ = 1;
};
