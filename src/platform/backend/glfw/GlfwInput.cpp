/*
 * Gathers the window's mouse, key and size callbacks into one queue that the game empties through
 * Poll. GLFW hands its callbacks only a window, so each static callback finds its object through
 * the window's user pointer, which must hold the GlfwBackend, and then the backend's input().
 * Events arriving while that pointer or input() is null are dropped. Pointer events pass the
 * filter on their way into the queue; keys and sizes go straight in.
 */
#include "platform/backend/glfw/GlfwInput.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "platform/backend/glfw/GlfwBackend.h"

namespace {
// Letters and digits are mapped by offset, which needs A to Z and Alpha0 to Alpha9 to be
// consecutive in Key: GLFW_KEY_C is two past GLFW_KEY_A, so it becomes Key::A + 2.
Key Translate(int key) {
    if (key >= GLFW_KEY_A && key <= GLFW_KEY_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (key - GLFW_KEY_A));
    if (key >= GLFW_KEY_0 && key <= GLFW_KEY_9)
        return static_cast<Key>(static_cast<int>(Key::Alpha0) + (key - GLFW_KEY_0));
    switch (key) {
        case GLFW_KEY_LEFT:
            return Key::Left;
        case GLFW_KEY_RIGHT:
            return Key::Right;
        case GLFW_KEY_UP:
            return Key::Up;
        case GLFW_KEY_DOWN:
            return Key::Down;
        case GLFW_KEY_SPACE:
            return Key::Space;
        case GLFW_KEY_ENTER:
        case GLFW_KEY_KP_ENTER:
            return Key::Enter;
        case GLFW_KEY_ESCAPE:
            return Key::Escape;
        case GLFW_KEY_BACKSPACE:
            return Key::Backspace;
        case GLFW_KEY_TAB:
            return Key::Tab;
        default:
            return Key::Other;
    }
}
}  // namespace

GlfwInput::GlfwInput(GLFWwindow* window) : window_(window) {
    // The backend owns the user pointer; it hands our callbacks on to us.
    glfwSetMouseButtonCallback(window, OnMouseButton);
    glfwSetCursorPosCallback(window, OnCursor);
    glfwSetKeyCallback(window, OnKey);
    glfwSetFramebufferSizeCallback(window, OnFramebufferSize);
    int w = 0, h = 0;
    glfwGetFramebufferSize(window, &w, &h);
    // The size callback reports only changes, so the starting size is queued here for the first
    // poll.
    pending_.push_back(InputEvent::Resize(w, h));
    double x, y;
    glfwGetCursorPos(window, &x, &y);
    // A press may come before the first cursor move; without this it would carry a default
    // position.
    cursor_ = ToPixels(x, y);
}

GlfwInput::~GlfwInput() { Detach(); }

// Must run while the window still exists, since it calls GLFW on it. A second call, such as the
// destructor's, finds window_ null and does nothing.
void GlfwInput::Detach() {
    if (!window_) return;
    glfwSetMouseButtonCallback(window_, nullptr);
    glfwSetCursorPosCallback(window_, nullptr);
    glfwSetFramebufferSizeCallback(window_, nullptr);
    glfwSetKeyCallback(window_, nullptr);
    if (GlfwBackend* b = static_cast<GlfwBackend*>(glfwGetWindowUserPointer(window_)))
        if (b->input() == this) b->setInput(nullptr);
    window_ = nullptr;
}

GlfwInput* GlfwInput::From(GLFWwindow* w) {
    auto* backend = static_cast<GlfwBackend*>(glfwGetWindowUserPointer(w));
    return backend ? backend->input() : nullptr;
}

// Scales window coordinates to framebuffer pixels and flips y. With a 540x960 window and a
// 1080x1920 framebuffer, (100, 200) becomes (200, 1920 - 400) = (200, 1520).
Vector2 GlfwInput::ToPixels(double x, double y) const {
    int ww = 1, wh = 1, fw = 1, fh = 1;
    if (!window_) return {};
    glfwGetWindowSize(window_, &ww, &wh);
    glfwGetFramebufferSize(window_, &fw, &fh);
    float sx = ww > 0 ? float(fw) / ww : 1.0f, sy = wh > 0 ? float(fh) / wh : 1.0f;
    return {float(x) * sx, float(fh) - float(y) * sy};
}

void GlfwInput::Push(const InputEvent& e) {
    bool pointer = e.type == InputEvent::Type::MouseDown || e.type == InputEvent::Type::MouseUp ||
                   e.type == InputEvent::Type::MouseMove;
    // The filter runs inside the GLFW callback, before queueing, so a swallowed event never shows
    // up in a poll.
    if (pointer && filter_ && filter_(e)) return;
    pending_.push_back(e);
}

void GlfwInput::OnMouseButton(GLFWwindow* w, int button, int action, int) {
    GlfwInput* self = From(w);
    if (!self) return;
    int id = button == GLFW_MOUSE_BUTTON_LEFT     ? 0
             : button == GLFW_MOUSE_BUTTON_RIGHT  ? 1
             : button == GLFW_MOUSE_BUTTON_MIDDLE ? 2
                                                  : -1;
    if (id < 0) return;
    InputEvent e = action == GLFW_PRESS ? InputEvent::MouseDown(id) : InputEvent::MouseUp(id);
    // GLFW gives no position with a button, so the last cursor position is used; OnCursor updates
    // it even when the filter swallows the move.
    e.position = self->cursor_;
    self->Push(e);
}

void GlfwInput::OnCursor(GLFWwindow* w, double x, double y) {
    GlfwInput* self = From(w);
    if (!self) return;
    self->cursor_ = self->ToPixels(x, y);
    self->Push(InputEvent::MouseMove(self->cursor_));
}

void GlfwInput::OnKey(GLFWwindow* w, int key, int, int action, int) {
    GlfwInput* self = From(w);
    // Repeats are dropped, so a held key yields one KeyDown and, on release, one KeyUp.
    if (!self || action == GLFW_REPEAT) return;
    Key k = Translate(key);
    self->Push(action == GLFW_PRESS ? InputEvent::KeyDown(k) : InputEvent::KeyUp(k));
}

void GlfwInput::OnFramebufferSize(GLFWwindow* w, int width, int height) {
    if (GlfwInput* self = From(w)) self->Push(InputEvent::Resize(width, height));
}

void GlfwInput::Poll(std::vector<InputEvent>& events) {
    // The handed-over events go in ahead of the queued ones, so an earlier press held by the
    // filter precedes newer input.
    if (handOver_) handOver_(events);
    events.insert(events.end(), pending_.begin(), pending_.end());
    pending_.clear();
}
