#pragma once
#include "platform/math/Color.h"

// The five colours of one level's look. A new record holds all zeros, alpha included.
struct Palette {
    Color box = Color::clear();
    Color cut = Color::clear();
    Color player = Color::clear();
    Color road = Color::clear();
    Color path = Color::clear();
};
