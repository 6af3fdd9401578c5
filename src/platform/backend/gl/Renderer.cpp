#include "platform/backend/gl/Renderer.h"

#include <chrono>

#include "platform/backend/gl/Gl.h"
#include "platform/backend/gl/RenderStats.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Icons.h"
#include "platform/scene/Scene.h"

Renderer::Renderer() {
    sprites_.setMaker([this](const std::string& id) {
        // Only an id the game asked to draw can be baked; other unknown ids stay unknown.
        return Icons::Requested(id) && icons_.BakeNow(id, world_, sprites_);
    });
}
Renderer::~Renderer() = default;

bool Renderer::Init() {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* device = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    Log::Info(std::string("Renderer: ") + (version ? version : "?") + " on " +
              (device ? device : "?"));
    bool ok = fonts_.Load();
    ok = sprites_.Build() && ok;
    ok = world_.Init(&fonts_) && ok;
    ok = painter_.Init(&fonts_, &sprites_) && ok;
    // Meshes are wound to face out, but content may mirror them; faces are lit by the side seen.
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glDepthFunc(GL_LEQUAL);
    // Shadows gather in the framebuffer's alpha; without one they fall back to plain blending.
    GLint alphaBits = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK,
                                          GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alphaBits);
    world_.setDestinationAlpha(alphaBits > 0);
    return ok;
}

void Renderer::Render(Scene& scene, int width, int height) {
    RenderStats::frame() = {};
    auto start = std::chrono::steady_clock::now();
    // The first frame draws only the pictures it shows. After it, one picture nobody has asked
    // for yet a frame: the rest of the UI's (painted on the CPU, at the frame's end) first, then
    // the shops' icons (drawn by the GPU, before the frame). One costs some 25 ms on a slow
    // phone, so two, or one on top of a busy frame, would stutter: none follows a frame that
    // took more than 12 ms, except every eighth frame on a phone too slow for any to be light.
    // A screen that shows a picture sooner has it drawn on the spot.
    bool ahead = false;
    if (sprites_.Stale()) sprites_.Build();
    if (framesDrawn_++ == 0) {
        icons_.Defer();
    } else if (lastFrame_ < std::chrono::milliseconds(12) || ++busyFrames_ >= 8) {
        ahead = true;
        busyFrames_ = 0;
        if (!sprites_.HasPending()) icons_.Bake(world_, sprites_, 1);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    float aspect = height > 0 ? float(width) / float(height) : 1.0f;

    Camera* camera = Camera::main();
    if (camera && !camera->enabled) camera = nullptr;
    if (!camera)
        for (Camera* c : scene.FindObjectsOfType<Camera>())
            if (c->enabled && c->gameObject()->activeInHierarchy()) {
                camera = c;
                break;
            }
    if (camera) {
        camera->aspect = aspect;
        world_.Render(scene, RenderView::Of(*camera, aspect), width, height);
    }
    painter_.Begin(width, height);
    ui_.Draw(painter_);
    services_.Draw(painter_, width, height);
    if (overlay) overlay(painter_, width, height);
    glViewport(0, 0, width, height);  // an icon drawn for the UI just now set its own
    painter_.End();
    if (ahead && sprites_.HasPending()) sprites_.DrawPending(1);
    lastFrame_ = std::chrono::steady_clock::now() - start;
}

std::vector<uint8_t> Renderer::ReadPixels(int width, int height) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}
