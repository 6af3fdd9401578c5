#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/input/InjectingInputSource.h"
#include "platform/input/InputSource.h"
#include "platform/input/InputState.h"
#include "platform/input/Key.h"
#include "platform/input/Touch.h"
#include "platform/math/Vector.h"

class Application;

// The frame's input, read by the input sampler and the developer panel. Filled once per frame in
// the input phase from the backends' sources, then from the injector (tests, simulator).
//
//   Input::Install(app);                              // once per application
//   Input::AddSource(std::make_shared<GlfwInput>(window));
//   if (Input::GetKeyDown(Key::Q)) ...
class Input {
public:
    // Resets the state and the sources and hooks the input phase of `app`.
    static void Install(Application& app);
    static void Reset();
    static void AddSource(std::shared_ptr<InputSource> source);
    static void RemoveSource(const InputSource* source);
    // Always polled, after the other sources.
    static InjectingInputSource& injector();
    // One frame: age the state, then apply every source's events. Called by the input phase.
    static void Update();
    // Sees each frame's events, from every source, before they are applied (a session
    // recorder); none: nothing is told. Kept across Install and Reset.
    using Observer = std::function<void(const std::vector<InputEvent>& events)>;
    static void SetObserver(Observer observer);

    static int touchCount() { return static_cast<int>(state().touches().size()); }
    // Out of range: a default touch in the Canceled phase, and an error line.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches() { return state().touches(); }

    static bool GetMouseButtonDown(int button) { return state().mouseDown(button); }
    static bool GetMouseButton(int button) { return state().mouseHeld(button); }
    static bool GetMouseButtonUp(int button) { return state().mouseUp(button); }
    // z is always 0.
    static Vector3 mousePosition() {
        Vector2 p = state().mousePosition();
        return {p.x, p.y, 0.0f};
    }

    static bool GetKeyDown(Key key) { return state().keyDown(key); }
    static bool GetKey(Key key) { return state().keyHeld(key); }
    static bool GetKeyUp(Key key) { return state().keyUp(key); }
    static bool anyKeyDown() { return state().anyKeyDown(); }

    static int screenWidth() { return state().screenWidth(); }
    static int screenHeight() { return state().screenHeight(); }
    // Takes effect at once; backends may also send a Resize event.
    static void SetScreenSize(int width, int height) {
        mutableState().SetScreenSize(width, height);
    }

    static const InputState& state() { return mutableState(); }
    static InputState& mutableState();
};
