#pragma once
#include "platform/math/Vector.h"

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen. Positions are pixels from the bottom-left corner.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;  // movement during this frame
    TouchPhase phase = TouchPhase::Began;
};

const char* TouchPhaseName(TouchPhase phase);
