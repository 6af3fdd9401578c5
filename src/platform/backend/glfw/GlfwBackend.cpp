/*
 * Runs the program in a GLFW window with an OpenGL ES 3.0 context and supplies its input, timing,
 * saves, sound and language. Open has to succeed first, because Draw and the pointer handlers set
 * in OpenInput use the renderer it creates. In a frame, PollEvents refreshes the framebuffer size
 * and reports whether to go on, Draw renders the scene and Present shows it. The destructor
 * releases whatever was created, also after an Open that stopped halfway.
 */
#include "platform/backend/glfw/GlfwBackend.h"

#define GLFW_INCLUDE_ES3
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/backend/file_store/FileStore.h"
#include "platform/backend/gl/Renderer.h"
#include "platform/backend/glfw/GlfwInput.h"
#include "platform/backend/glfw/XdgOpener.h"
#include "platform/backend/openal/OpenAlOutput.h"
#include "platform/input/InputEvent.h"
#include "platform/log/Log.h"
#include "platform/store/MemoryStore.h"

namespace {
void OnError(int code, const char* text) {
    // A null text is replaced by an empty one, since appending a null pointer to a string is
    // undefined.
    Log::Warning("GLFW error " + std::to_string(code) + ": " + (text ? text : ""));
}
}  // namespace

GlfwBackend::GlfwBackend(Options options) : options_(std::move(options)) {}

GlfwBackend::~GlfwBackend() {
    if (input_) input_->Detach();
    renderer_.reset();  // its GL objects go while the context is still there
    audio_.reset();
    if (window_) glfwDestroyWindow(window_);
    // Runs only after a successful glfwInit, and last, because the window must be destroyed before
    // the library shuts down.
    if (glfwStarted_) glfwTerminate();
}

bool GlfwBackend::Open() {
    const Options& o = options_;
    // GLFW accepts a callback before glfwInit, and setting it this early lets failures of glfwInit
    // itself reach the log.
    glfwSetErrorCallback(OnError);
    if (!glfwInit()) {
        Log::Error("Cannot start GLFW: is there a display? ($DISPLAY / $WAYLAND_DISPLAY)");
        return false;
    }
    glfwStarted_ = true;
    // Hints only affect windows created afterwards and stay set, so the second attempt below needs
    // to change nothing but the sample count.
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_VISIBLE, o.visible ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    glfwWindowHint(GLFW_SAMPLES, o.samples);
    GLFWmonitor* monitor = nullptr;
    int width = o.width, height = o.height;
    // The monitor is assigned inside the condition. Without a primary monitor it stays null, and a
    // normal window of the requested size opens. Otherwise the monitor's current mode replaces
    // that size, so the screen resolution does not change.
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
    // The swap interval and the renderer's GL calls act on the current context, so this must come
    // before both.
    glfwMakeContextCurrent(window_);
    glfwSetWindowUserPointer(window_, this);
    glfwSwapInterval(o.vsync ? 1 : 0);
    // This size is in pixels and can differ from the window's size on a scaled display.
    glfwGetFramebufferSize(window_, &framebufferWidth_, &framebufferHeight_);
    renderer_ = std::make_unique<Renderer>();
    // A failure here is logged but does not fail Open, which returns true once there is a window.
    if (!renderer_->Init())
        Log::Error("The renderer started with errors; the picture may be wrong");
    return true;
}

std::shared_ptr<InputSource> GlfwBackend::OpenInput() {
    auto input = std::make_shared<GlfwInput>(window_);
    input_ = input.get();
    // The mouse is the finger; a service card on screen takes the presses for itself.
    input->setPointerFilter([this](const InputEvent& e) {
        // The decision is wrapped in a function so that an observer, when set, can run it and
        // supply the result itself. It captures the event by reference, so it must not be kept
        // after the call.
        auto decide = [&] { return renderer_->services().HandlePointer(e, width(), height()); };
        return cardObserver_ ? cardObserver_(decide) : decide();
    });
    input->setPointerHandOver(
        [this](std::vector<InputEvent>& events) { renderer_->services().HandOver(events); });
    return input;
}

bool GlfwBackend::PollEvents() {
    if (!window_) return false;
    glfwPollEvents();
    glfwGetFramebufferSize(window_, &framebufferWidth_, &framebufferHeight_);
    return !glfwWindowShouldClose(window_);
}

// Returns the seconds since the previous call. A negative lastTime_ means there was none, and a
// sixtieth of a second stands in. The value is not capped, so a long pause is returned in full.
float GlfwBackend::FrameTime() {
    double now = glfwGetTime();
    float dt = lastTime_ < 0 ? 1.0f / 60.0f : float(now - lastTime_);
    lastTime_ = now;
    return dt;
}

void GlfwBackend::Draw(Scene& scene) { renderer_->Render(scene, width(), height()); }

void GlfwBackend::Present() {
    if (window_) glfwSwapBuffers(window_);
}

std::unique_ptr<Store> GlfwBackend::OpenStore(const std::string& where) {
    std::string folder = where.empty() ? FileStore::DefaultFolder() : where;
    if (folder.empty()) {
        Log::Warning(
            "No save folder (neither $XDG_DATA_HOME nor $HOME is set): progress is kept "
            "in memory only");
        return std::make_unique<MemoryStore>();
    }
    auto store = std::make_unique<FileStore>(folder);
    store->LockFolder();
    return store;
}

AudioOutput* GlfwBackend::OpenAudio() {
    if (!audioTried_) {
        // Set before the attempt, so a failure is remembered as well: later calls return null
        // without trying the device again. The backend keeps ownership of the output.
        audioTried_ = true;
        auto audio = std::make_unique<OpenAlOutput>();
        if (audio->Open()) audio_ = std::move(audio);
    }
    return audio_.get();
}

Backend::AddressOpener GlfwBackend::Opener() { return XdgOpener::Open; }

std::string GlfwBackend::SystemLanguage() {
    return LanguageFromLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                              std::getenv("LANG"));
}

std::string GlfwBackend::LanguageFromLocale(const char* lcAll, const char* lcMessages,
                                            const char* lang) {
    // The first variable that is set wins, as the C library does; "C" and "POSIX" mean English.
    for (const char* value : {lcAll, lcMessages, lang}) {
        // A variable that is set but empty counts as not set, and the next one is tried.
        if (!value || !*value) continue;
        std::string s(value);
        // Cuts off region, encoding and variant: "pt_BR.UTF-8" gives "pt" and "C.UTF-8" gives "c".
        // Without a separator the whole value is kept.
        size_t end = s.find_first_of("_.@-");
        std::string code = s.substr(0, end);
        std::transform(code.begin(), code.end(), code.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        // Codes of two or three letters pass. Another length, such as "english", gives "en" at
        // once and does not fall through to the next variable.
        if (code == "c" || code == "posix" || code.size() < 2 || code.size() > 3) return "en";
        return code;
    }
    return "en";
}
