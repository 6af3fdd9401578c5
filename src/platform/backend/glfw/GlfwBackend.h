#pragma once
#include <string>
#include <vector>

#include "platform/backend/Backend.h"

struct GLFWwindow;
class GlfwInput;

// The desktop window: a resizable GLFW window with an OpenGL ES 3.0 context. The left mouse
// button is the finger; keys and the window size go to the input state each frame.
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
    struct PointerState {
        float x = 0, y = 0;  // pixels from the bottom-left corner of the framebuffer
        bool held = false;
    };

    ~GlfwBackend() override;
    // Opens the window and makes its context current; false (with a log line) when it cannot.
    bool Open(const Options& options);

    bool PollEvents() override;
    float FrameTime() override;
    void Present() override;
    std::unique_ptr<Store> OpenStore(const std::string& folder) override;
    std::string SystemLanguage() override;

    int width() const { return framebufferWidth_; }
    int height() const { return framebufferHeight_; }
    const PointerState& pointer() const { return pointer_; }
    // GLFW key codes pressed since the previous PollEvents.
    const std::vector<int>& keysPressed() const { return keysPressed_; }
    bool keyHeld(int key) const;
    void SetSwapInterval(int interval);
    GLFWwindow* window() const { return window_; }
    // The input source fed by this window's callbacks; made on first use.
    std::shared_ptr<GlfwInput> MakeInput();
    GlfwInput* input() const { return input_; }
    void setInput(GlfwInput* input) { input_ = input; }

    // "en", "ru", ... from the locale variables; "en" when they say nothing.
    static std::string LanguageFromLocale(const char* lcAll, const char* lcMessages,
                                          const char* lang);

    static void OnKey(GLFWwindow* w, int key, int scancode, int action, int mods);

private:
    void UpdatePointer();

    GLFWwindow* window_ = nullptr;
    int framebufferWidth_ = 0, framebufferHeight_ = 0;
    double lastTime_ = -1;
    PointerState pointer_;
    std::vector<int> keysPressed_;
    bool glfwStarted_ = false;
    GlfwInput* input_ = nullptr;
};
