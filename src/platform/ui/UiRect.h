/*
 * Stores a corner and a size and derives the other edges from them, so moving x or y moves the
 * whole rectangle.
 */
#pragma once
#include "platform/math/Vector.h"

// An axis-aligned rectangle: x, y is the lower-left corner.
struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges included.
    constexpr bool Contains(Vector2 p) const {
        // A zero-sized rectangle still contains its corner; a negative width or height contains
        // nothing.
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    // Compares the floats exactly, without tolerance.
    constexpr bool operator==(const UiRect&) const = default;
};
