#pragma once
#include <functional>
#include <vector>

#include "platform/input/InputSource.h"

struct GLFWwindow;

// The window's mouse, keys and size as input events. The left button is the finger (the game
// reads the mouse when there is no touch); positions are framebuffer pixels from the bottom-left.
// A filter may swallow pointer events, e.g. while a full-screen ad card owns the screen.
class GlfwInput : public InputSource {
public:
    // Returns true when the event was consumed and must not reach the game.
    using PointerFilter = std::function<bool(const InputEvent& event)>;

    explicit GlfwInput(GLFWwindow* window);
    ~GlfwInput() override;
    void Poll(std::vector<InputEvent>& events) override;
    void setPointerFilter(PointerFilter filter) { filter_ = std::move(filter); }
    // Adds events of its own as each poll begins: presses the filter held back and now lets go.
    using PointerHandOver = std::function<void(std::vector<InputEvent>& events)>;
    void setPointerHandOver(PointerHandOver handOver) { handOver_ = std::move(handOver); }
    // The window is going away; nothing is read from it after this.
    void Detach();

private:
    static void OnMouseButton(GLFWwindow* w, int button, int action, int mods);
    static void OnCursor(GLFWwindow* w, double x, double y);
    static void OnKey(GLFWwindow* w, int key, int scancode, int action, int mods);
    static void OnFramebufferSize(GLFWwindow* w, int width, int height);
    static GlfwInput* From(GLFWwindow* w);
    Vector2 ToPixels(double x, double y) const;
    void Push(const InputEvent& e);

    GLFWwindow* window_;
    std::vector<InputEvent> pending_;
    PointerFilter filter_;
    PointerHandOver handOver_;
    Vector2 cursor_;
};
