#pragma once
#include "platform/math/Vector.h"

enum class UiAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// Where the alignment sits in a unit box: x 0 left .. 1 right, y 0 bottom .. 1 top.
constexpr Vector2 AlignmentPoint(UiAlignment a) {
    int i = static_cast<int>(a);
    return {(i % 3) * 0.5f, 1.0f - (i / 3) * 0.5f};
}
const char* AlignmentName(UiAlignment a);
