#pragma once
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

// The scene's light: one sun, a sky/ground ambient and distance fog that melts into the horizon.
struct SceneLighting {
    Vector3 sunDirection = Vector3{-0.35f, 0.85f, -0.4f}.normalized();  // towards the sun
    Color sun = Color(1.0f, 0.96f, 0.88f);
    // Tuned so a face looking up shows its colour as authored and sides step down from it.
    Color skyAmbient = Color(0.555f, 0.572f, 0.606f);
    Color groundAmbient = Color(0.34f, 0.32f, 0.34f);
    Color skyTop = Color::Hex(0x5fb4ea);
    Color horizon = Color::Hex(0xcfeaf8);
    Color fog = Color::Hex(0xcfeaf8);
    float fogStart = 35.0f;
    float fogEnd = 110.0f;

    // SkyPass and fog follow the camera's background colour, so a theme that sets it recolours
    // both.
    static SceneLighting FromBackground(Color background);
};
