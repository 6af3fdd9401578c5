/*
 * Solves the local-to-screen mapping backwards, writes it out as a 4x4 matrix, and names the
 * alignment values.
 */
#include "platform/ui/UiAffine.h"

#include <cmath>

#include "platform/ui/UiAlignment.h"

bool UiAffine::Invert(Vector2 screen, Vector2& local) const {
    float det = determinant();
    // Relative to the axes' size, so tiny but valid nodes still invert.
    float scale = axisX.sqrMagnitude() + axisY.sqrMagnitude();
    // The negated comparison also rejects a NaN determinant, which would pass a plain "too small"
    // test.
    if (!(std::fabs(det) > 1e-6f * scale) || scale == 0.0f) return false;
    Vector2 d = screen - origin;
    // Cramer's rule: with axes (2, 0) and (0, 2), an offset of (4, 0) gives x = 4 * 2 / 4 = 2.
    local.x = (d.x * axisY.y - d.y * axisY.x) / det;
    local.y = (axisX.x * d.y - axisX.y * d.x) / det;
    return true;
}

void UiAffine::ToMatrix4(float m[16]) const {
    const float values[16] = {axisX.x, axisX.y, 0, 0, axisY.x,  axisY.y,  0, 0,
                              0,       0,       1, 0, origin.x, origin.y, 0, 1};
    for (int i = 0; i < 16; ++i) m[i] = values[i];
}

// The table follows the enum's order, so change both together.
const char* AlignmentName(UiAlignment a) {
    static const char* const names[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                        "MiddleLeft", "MiddleCenter", "MiddleRight",
                                        "LowerLeft",  "LowerCenter",  "LowerRight"};
    int i = static_cast<int>(a);
    return i >= 0 && i < 9 ? names[i] : "?";
}
