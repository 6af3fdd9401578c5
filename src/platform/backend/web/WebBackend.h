#pragma once
#include <memory>
#include <string>

#include "platform/backend/Backend.h"

class Renderer;
class WebAudioOutput;
class WebInput;

// The browser page: the WebGL 2 context on the page's <canvas id="canvas">, kept at the canvas's
// CSS size times the device pixel ratio (at most maxPixelRatio), with the GLES 3 renderer; the
// frame clock, touch, Web Audio, vibration, new windows for addresses, the local-storage store
// and the browser's language. The page is responsible for the canvas's CSS size (the whole
// viewport, or a portrait column of it on a wide screen).
class WebBackend : public Backend {
public:
    WebBackend();
    ~WebBackend() override;
    // Drawing buffer pixels per CSS pixel at most: a phone's third pixel per point costs more
    // than twice the fill of the second and shows little. Set before Open.
    void setMaxPixelRatio(double ratio) { maxRatio_ = ratio; }

    // False (with a log line) when the browser has no WebGL 2. The renderer's fonts must be in
    // place before (WebFonts::Install).
    bool Open() override;
    int width() const override { return width_; }
    int height() const override { return height_; }
    // Follows the canvas size; the frame loop is the browser's, so this never asks to quit.
    bool PollEvents() override;
    std::shared_ptr<InputSource> OpenInput() override;
    void ObserveCards(CardObserver observer) override { cardObserver_ = std::move(observer); }
    float FrameTime() override;
    // The next FrameTime starts afresh (after the page was hidden).
    void RestartClock() { lastTime_ = -1; }
    bool Draws() const override { return true; }
    void Draw(Scene& scene) override;
    void Present() override {}  // the browser shows the canvas when the frame callback returns
    // The local-storage item `where` (the game's own when empty).
    std::unique_ptr<Store> OpenStore(const std::string& where) override;
    // Web Audio, resumed at once when the page has already had a touch.
    AudioOutput* OpenAudio() override;
    void Vibrate(HapticType type) override;
    AddressOpener Opener() override;
    std::string SystemLanguage() override;

    // Valid once Open succeeded (the fonts' second parts, the home-screen icon).
    Renderer& renderer() { return *renderer_; }

private:
    void UpdateSize();

    int context_ = 0;
    int width_ = 0, height_ = 0;
    double cssWidth_ = 0, cssHeight_ = 0, ratio_ = 0, maxRatio_ = 2;
    double lastTime_ = -1;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<WebAudioOutput> audio_;
    bool audioTried_ = false;
    std::shared_ptr<WebInput> input_;
    CardObserver cardObserver_;
};
