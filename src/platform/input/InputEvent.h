#pragma once
#include "platform/input/Key.h"
#include "platform/math/Vector.h"

// What a backend saw between two frames, in the order it happened. Positions are pixels from
// the bottom-left corner of the screen.
struct InputEvent {
    enum class Type {
        TouchBegin,
        TouchMove,
        TouchEnd,
        TouchCancel,
        MouseMove,
        MouseDown,
        MouseUp,
        KeyDown,
        KeyUp,
        Resize,  // position holds the new width and height
    };
    Type type = Type::MouseMove;
    int id = 0;  // finger id or mouse button
    Vector2 position;
    Key key = Key::None;

    static InputEvent TouchBegin(int finger, Vector2 p) { return {Type::TouchBegin, finger, p}; }
    static InputEvent TouchMove(int finger, Vector2 p) { return {Type::TouchMove, finger, p}; }
    static InputEvent TouchEnd(int finger, Vector2 p) { return {Type::TouchEnd, finger, p}; }
    static InputEvent TouchCancel(int finger) { return {Type::TouchCancel, finger, {}}; }
    static InputEvent MouseMove(Vector2 p) { return {Type::MouseMove, 0, p}; }
    static InputEvent MouseDown(int button) { return {Type::MouseDown, button, {}}; }
    static InputEvent MouseUp(int button) { return {Type::MouseUp, button, {}}; }
    static InputEvent KeyDown(Key k) { return {Type::KeyDown, 0, {}, k}; }
    static InputEvent KeyUp(Key k) { return {Type::KeyUp, 0, {}, k}; }
    static InputEvent Resize(int width, int height) {
        return {Type::Resize, 0, {float(width), float(height)}};
    }
};
