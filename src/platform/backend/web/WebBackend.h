#pragma once
#include <memory>
#include <string>

#include "platform/backend/Backend.h"

class WebInput;

// The browser page: the WebGL 2 context on the page's <canvas id="canvas">, kept at the canvas's
// CSS size times the device pixel ratio (at most maxPixelRatio), the frame clock, the local-storage
// store and the browser's language. The page is responsible for the canvas's CSS size (the whole
// viewport, or a portrait column of it on a wide screen).
class WebBackend : public Backend {
public:
    ~WebBackend() override;
    // Makes the context current; false (with a log line) when the browser has no WebGL 2.
    bool Open();
    // Drawing buffer pixels per CSS pixel at most: a phone's third pixel per point costs more
    // than twice the fill of the second and shows little. Set before Open.
    void setMaxPixelRatio(double ratio) { maxRatio_ = ratio; }

    // Follows the canvas size; the frame loop is the browser's, so this never asks to quit.
    bool PollEvents() override;
    float FrameTime() override;
    // The next FrameTime starts afresh (after the page was hidden).
    void RestartClock() { lastTime_ = -1; }
    std::unique_ptr<Store> OpenStore(const std::string& item) override;
    std::string SystemLanguage() override;

    int width() const { return width_; }
    int height() const { return height_; }
    // Resize events go to this input source.
    void setInput(WebInput* input);

private:
    void UpdateSize();

    int context_ = 0;
    int width_ = 0, height_ = 0;
    double cssWidth_ = 0, cssHeight_ = 0, ratio_ = 0, maxRatio_ = 2;
    double lastTime_ = -1;
    WebInput* input_ = nullptr;
};
