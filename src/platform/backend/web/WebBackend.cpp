#include "platform/backend/web/WebBackend.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "platform/backend/gl/Renderer.h"
#include "platform/backend/web/LocalStorageStore.h"
#include "platform/backend/web/WebAudioOutput.h"
#include "platform/backend/web/WebInput.h"
#include "platform/backend/web/WebPage.h"
#include "platform/input/InputEvent.h"
#include "platform/log/Log.h"

// Whether the page has had a touch, click or key press: Web Audio may start without waiting for
// another one. Quoted: the minifier does not know the names and would shorten them.
// clang-format off
EM_JS(int, sabre_js_touched, (), {
    var activation = navigator["userActivation"];
    return activation && activation["hasBeenActive"] ? 1 : 0;
});
// clang-format on

namespace {
constexpr const char* kCanvas = "#canvas";
}

WebBackend::WebBackend() = default;

WebBackend::~WebBackend() {
    renderer_.reset();  // its GL objects go while the context is still there
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

bool WebBackend::Open() {
    UpdateSize();
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    // The renderer gathers shadows in the framebuffer's alpha and leaves it opaque.
    attributes.alpha = EM_TRUE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    // Smoothed edges wherever the browser offers them: at two or three pixels per point a phone
    // still shows the stair steps of the blade and the gates against the sky.
    attributes.antialias = EM_TRUE;
    attributes.premultipliedAlpha = EM_TRUE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.failIfMajorPerformanceCaveat = EM_FALSE;
    context_ = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context_ <= 0) {
        Log::Error("WebGL 2 is not available in this browser");
        return false;
    }
    emscripten_webgl_make_context_current(context_);
    renderer_ = std::make_unique<Renderer>();
    if (!renderer_->Init())
        Log::Error("The renderer started with errors; the picture may be wrong");
    return true;
}

std::shared_ptr<InputSource> WebBackend::OpenInput() {
    input_ = std::make_shared<WebInput>();
    // A service card on screen takes the presses for itself.
    input_->setPointerFilter([this](const InputEvent& e) {
        auto decide = [&] { return renderer_->services().HandlePointer(e, width_, height_); };
        return cardObserver_ ? cardObserver_(decide) : decide();
    });
    input_->setPointerHandOver(
        [this](std::vector<InputEvent>& events) { renderer_->services().HandOver(events); });
    // Resize events go to it from now on.
    input_->SetCanvasSize(width_, height_, cssWidth_, cssHeight_);
    input_->Push(InputEvent::Resize(width_, height_));
    return input_;
}

void WebBackend::UpdateSize() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    double ratio = emscripten_get_device_pixel_ratio();
    if (!(ratio > 0)) ratio = 1;
    if (maxRatio_ > 0) ratio = std::min(ratio, maxRatio_);
    if (cssWidth == cssWidth_ && cssHeight == cssHeight_ && ratio == ratio_) return;
    cssWidth_ = cssWidth;
    cssHeight_ = cssHeight;
    ratio_ = ratio;
    int width = std::max(1, int(std::lround(cssWidth * ratio)));
    int height = std::max(1, int(std::lround(cssHeight * ratio)));
    if (width != width_ || height != height_) {
        width_ = width;
        height_ = height;
        emscripten_set_canvas_element_size(kCanvas, width_, height_);
        if (input_) input_->Push(InputEvent::Resize(width_, height_));
    }
    if (input_) input_->SetCanvasSize(width_, height_, cssWidth_, cssHeight_);
}

bool WebBackend::PollEvents() {
    UpdateSize();
    return true;
}

float WebBackend::FrameTime() {
    double now = emscripten_get_now() / 1000.0;
    // A negative lastTime_ means there is no earlier frame to measure from, so the step is taken
    // as one frame at 60 per second.
    float dt = lastTime_ < 0 ? 1.0f / 60.0f : float(now - lastTime_);
    lastTime_ = now;
    return dt;
}

void WebBackend::Draw(Scene& scene) { renderer_->Render(scene, width_, height_); }

std::unique_ptr<Store> WebBackend::OpenStore(const std::string& where) {
    return where.empty() ? std::make_unique<LocalStorageStore>()
                         : std::make_unique<LocalStorageStore>(where);
}

AudioOutput* WebBackend::OpenAudio() {
    if (!audioTried_) {
        audioTried_ = true;
        auto audio = std::make_unique<WebAudioOutput>();
        if (audio->Open()) {
            audio_ = std::move(audio);
            if (sabre_js_touched()) WebPage::ResumeAudio();
        }
    }
    return audio_.get();
}

void WebBackend::Vibrate(HapticType type) {
    WebPage::Vibrate(type == HapticType::MediumImpact ? 25 : 10);
}

Backend::AddressOpener WebBackend::Opener() { return WebPage::OpenWindow; }

std::string WebBackend::SystemLanguage() { return WebPage::BrowserLanguage(); }
