#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/backend/gl/Font.h"
#include "platform/backend/gl/IconBaker.h"
#include "platform/backend/gl/SceneRenderer.h"
#include "platform/backend/gl/ServiceOverlay.h"
#include "platform/backend/gl/SpriteAtlas.h"
#include "platform/backend/gl/UiPainter.h"
#include "platform/backend/gl/UiRenderer.h"

class Scene;

// The whole frame: the world through the main camera, then the user interface on top. Shared by
// the desktop and web builds; it needs a current GLES 3 / WebGL 2 context.
class Renderer {
public:
    Renderer();
    ~Renderer();
    bool Init();
    // Draws into the default framebuffer of `width` x `height` pixels.
    void Render(Scene& scene, int width, int height);
    // RGBA rows, bottom row first, of the current framebuffer.
    static std::vector<uint8_t> ReadPixels(int width, int height);

    SceneRenderer& world() { return world_; }
    UiPainter& painter() { return painter_; }
    // The service cards; the input backends ask it whether a press belongs to a card.
    ServiceOverlay& services() { return services_; }
    SpriteAtlas& sprites() { return sprites_; }
    const FontSet& fonts() const { return fonts_; }
    FontSet& fonts() { return fonts_; }

    // Drawn over everything else each frame (developer overlays, the demo's captions).
    std::function<void(UiPainter&, int width, int height)> overlay;

private:
    FontSet fonts_;
    SpriteAtlas sprites_;
    SceneRenderer world_;
    UiPainter painter_;
    UiRenderer ui_;
    IconBaker icons_;
    ServiceOverlay services_;
    int framesDrawn_ = 0;
    int busyFrames_ = 0;  // frames in a row too busy to draw a picture ahead
    std::chrono::steady_clock::duration lastFrame_{};
};
