#include "platform/backend/gl/Lighting.h"

SceneLighting SceneLighting::FromBackground(Color background) {
    SceneLighting l;
    l.skyTop = background.WithAlpha(1);
    l.horizon = Color::Lerp(background, Color::white(), 0.55f).WithAlpha(1);
    l.fog = l.horizon;
    // SkyPass light plus sun on a face looking up comes to neutral, so the road and the tops of
    // blocks show their palette colours as they are.
    float up = l.sunDirection.y * 0.5f;
    l.skyAmbient = Color(0.98f - l.sun.r * up, 0.98f - l.sun.g * up, 0.98f - l.sun.b * up);
    return l;
}
