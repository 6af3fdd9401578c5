#pragma once
#include <memory>
#include <string>

#include "platform/backend/Backend.h"

struct GLFWwindow;
class GlfwInput;
class OpenAlOutput;
class Renderer;

// The desktop: a resizable GLFW window with an OpenGL ES 3.0 context and the GLES 3 renderer,
// OpenAL sound, progress files in the user's data folder, and xdg-open for addresses. The left
// mouse button is the finger; keys and the window size go to the input state each frame.
class GlfwBackend : public Backend {
public:
    struct Options {
        int width = 540, height = 960;
        bool fullscreen = false;
        bool vsync = true;
        bool visible = true;
        int samples = 0;  // multisampling of the window's framebuffer
        std::string title = "Sabre";
    };

    explicit GlfwBackend(Options options);
    ~GlfwBackend() override;

    bool Open() override;
    int width() const override { return framebufferWidth_; }
    int height() const override { return framebufferHeight_; }
    bool PollEvents() override;
    std::shared_ptr<InputSource> OpenInput() override;
    void ObserveCards(CardObserver observer) override { cardObserver_ = std::move(observer); }
    float FrameTime() override;
    bool Draws() const override { return true; }
    void Draw(Scene& scene) override;
    void Present() override;
    // The folder's file store (the usual data folder when empty), locked for this copy.
    std::unique_ptr<Store> OpenStore(const std::string& where) override;
    AudioOutput* OpenAudio() override;
    void Vibrate(HapticType) override {}  // a desktop has nothing to shake
    AddressOpener Opener() override;
    std::string SystemLanguage() override;

    // Valid once Open succeeded (the demo's captions, the benchmark).
    Renderer& renderer() { return *renderer_; }
    GlfwInput* input() const { return input_; }
    void setInput(GlfwInput* input) { input_ = input; }

    // "en", "ru", ... from the locale variables; "en" when they say nothing.
    static std::string LanguageFromLocale(const char* lcAll, const char* lcMessages,
                                          const char* lang);

private:
    Options options_;
    GLFWwindow* window_ = nullptr;
    int framebufferWidth_ = 0, framebufferHeight_ = 0;
    double lastTime_ = -1;
    bool glfwStarted_ = false;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<OpenAlOutput> audio_;
    bool audioTried_ = false;
    GlfwInput* input_ = nullptr;
    CardObserver cardObserver_;
};
