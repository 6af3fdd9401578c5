#pragma once
#include <array>
#include <vector>

#include "platform/input/InputEvent.h"
#include "platform/input/Key.h"
#include "platform/input/Touch.h"

// The pointer, key and screen state of one frame, built from backend events.
//
// Every press is seen for at least one frame: a touch that begins and ends between two frames
// reads as Began in one frame and Ended in the next; a mouse button or key pressed and released
// between two frames reads as both down and up in that frame.
class InputState {
public:
    static constexpr int kMouseButtons = 3;

    // Ages last frame's state: ended touches go, the others become Stationary, down/up flags
    // clear, events held back from the previous frame are applied.
    void BeginFrame();
    void Apply(const InputEvent& event);
    void Reset();

    const std::vector<Touch>& touches() const { return touches_; }
    const Touch* FindTouch(int fingerId) const;

    Vector2 mousePosition() const { return mousePosition_; }
    bool mouseDown(int button) const { return Flag(mouseDown_, button); }
    bool mouseHeld(int button) const { return Flag(mouseHeld_, button); }
    bool mouseUp(int button) const { return Flag(mouseUp_, button); }
    // Whether the button was held when this frame began (tells "up then down" from "down then
    // up" when both happened in one frame).
    bool mouseHeldAtFrameStart(int button) const { return Flag(mouseHeldBefore_, button); }

    bool keyDown(Key key) const { return keys_[Index(key)].down; }
    bool keyHeld(Key key) const { return keys_[Index(key)].held; }
    bool keyUp(Key key) const { return keys_[Index(key)].up; }
    bool anyKeyDown() const;

    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    void SetScreenSize(int width, int height);

private:
    struct KeyState {
        bool down = false, held = false, up = false;
    };
    static bool Flag(const std::array<bool, kMouseButtons>& flags, int button) {
        return button >= 0 && button < kMouseButtons && flags[button];
    }
    static size_t Index(Key key) { return static_cast<size_t>(key); }
    Touch* Find(int fingerId);
    bool Deferred(int fingerId) const;
    void ApplyTouch(const InputEvent& event);

    std::vector<Touch> touches_;
    std::vector<InputEvent> deferred_;  // touch events that belong to the next frame
    Vector2 mousePosition_;
    std::array<bool, kMouseButtons> mouseDown_{}, mouseHeld_{}, mouseUp_{}, mouseHeldBefore_{};
    std::array<KeyState, static_cast<size_t>(Key::Count)> keys_{};
    bool keyEdges_ = false;  // some key's down or up flag is set
    int screenWidth_ = 1080;
    int screenHeight_ = 1920;
};
