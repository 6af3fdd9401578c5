#include "platform/backend/glfw/GlfwBackend.h"

#define GLFW_INCLUDE_ES3
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/backend/file_store/FileStore.h"
#include "platform/backend/glfw/GlfwInput.h"
#include "platform/log/Log.h"
#include "platform/store/MemoryStore.h"

namespace {
void OnError(int code, const char* text) {
    Log::Warning("GLFW error " + std::to_string(code) + ": " + (text ? text : ""));
}
}  // namespace

GlfwBackend::~GlfwBackend() {
    if (input_) input_->Detach();
    if (window_) glfwDestroyWindow(window_);
    if (glfwStarted_) glfwTerminate();
}

bool GlfwBackend::Open(const Options& o) {
    glfwSetErrorCallback(OnError);
    if (!glfwInit()) {
        Log::Error("Cannot start GLFW: is there a display? ($DISPLAY / $WAYLAND_DISPLAY)");
        return false;
    }
    glfwStarted_ = true;
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_VISIBLE, o.visible ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    glfwWindowHint(GLFW_SAMPLES, o.samples);
    GLFWmonitor* monitor = nullptr;
    int width = o.width, height = o.height;
    if (o.fullscreen && (monitor = glfwGetPrimaryMonitor())) {
        const GLFWvidmode* mode = glfwGetVideoMode(monitor);
        width = mode->width;
        height = mode->height;
    }
    window_ = glfwCreateWindow(width, height, o.title.c_str(), monitor, nullptr);
    if (!window_ && o.samples > 0) {
        // Multisampling is asked for by default; a machine without it still gets a window.
        Log::Warning("No window with " + std::to_string(o.samples) +
                     " samples per pixel; opening one without multisampling");
        glfwWindowHint(GLFW_SAMPLES, 0);
        window_ = glfwCreateWindow(width, height, o.title.c_str(), monitor, nullptr);
    }
    if (!window_) {
        Log::Error("Cannot open a window with an OpenGL ES 3.0 context");
        return false;
    }
    glfwMakeContextCurrent(window_);
    glfwSetWindowUserPointer(window_, this);
    glfwSetKeyCallback(window_, OnKey);
    SetSwapInterval(o.vsync ? 1 : 0);
    glfwGetFramebufferSize(window_, &framebufferWidth_, &framebufferHeight_);
    return true;
}

std::shared_ptr<GlfwInput> GlfwBackend::MakeInput() {
    auto input = std::make_shared<GlfwInput>(window_);
    input_ = input.get();
    return input;
}

void GlfwBackend::SetSwapInterval(int interval) { glfwSwapInterval(interval); }

void GlfwBackend::OnKey(GLFWwindow* w, int key, int, int action, int) {
    auto* self = static_cast<GlfwBackend*>(glfwGetWindowUserPointer(w));
    if (self && action == GLFW_PRESS) self->keysPressed_.push_back(key);
}

bool GlfwBackend::keyHeld(int key) const {
    return window_ && glfwGetKey(window_, key) == GLFW_PRESS;
}

void GlfwBackend::UpdatePointer() {
    double x, y;
    glfwGetCursorPos(window_, &x, &y);
    int ww, wh;
    glfwGetWindowSize(window_, &ww, &wh);
    // Cursor positions are in window units; the game works in framebuffer pixels from the bottom.
    float sx = ww > 0 ? float(framebufferWidth_) / ww : 1.0f;
    float sy = wh > 0 ? float(framebufferHeight_) / wh : 1.0f;
    pointer_.x = float(x) * sx;
    pointer_.y = float(framebufferHeight_) - float(y) * sy;
    pointer_.held = glfwGetMouseButton(window_, GLFW_MOUSE_BUTTON_LEFT) == GLFW_PRESS;
}

bool GlfwBackend::PollEvents() {
    if (!window_) return false;
    keysPressed_.clear();
    glfwPollEvents();
    glfwGetFramebufferSize(window_, &framebufferWidth_, &framebufferHeight_);
    UpdatePointer();
    return !glfwWindowShouldClose(window_);
}

float GlfwBackend::FrameTime() {
    double now = glfwGetTime();
    float dt = lastTime_ < 0 ? 1.0f / 60.0f : float(now - lastTime_);
    lastTime_ = now;
    return dt;
}

void GlfwBackend::Present() {
    if (window_) glfwSwapBuffers(window_);
}

std::unique_ptr<Store> GlfwBackend::OpenStore(const std::string& folder) {
    std::string where = folder.empty() ? FileStore::DefaultFolder() : folder;
    if (where.empty()) {
        Log::Warning(
            "No save folder (neither $XDG_DATA_HOME nor $HOME is set): progress is kept "
            "in memory only");
        return std::make_unique<MemoryStore>();
    }
    auto store = std::make_unique<FileStore>(where);
    store->LockFolder();
    return store;
}

std::string GlfwBackend::SystemLanguage() {
    return LanguageFromLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                              std::getenv("LANG"));
}

std::string GlfwBackend::LanguageFromLocale(const char* lcAll, const char* lcMessages,
                                            const char* lang) {
    // The first variable that is set wins, as the C library does; "C" and "POSIX" mean English.
    for (const char* value : {lcAll, lcMessages, lang}) {
        if (!value || !*value) continue;
        std::string s(value);
        size_t end = s.find_first_of("_.@-");
        std::string code = s.substr(0, end);
        std::transform(code.begin(), code.end(), code.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        if (code == "c" || code == "posix" || code.size() < 2 || code.size() > 3) return "en";
        return code;
    }
    return "en";
}
