#pragma once
#include "platform/math/Vector.h"

// Maps a node's local plane to screen pixels: screen = origin + axisX * x + axisY * y.
// Rotation about any axis and scale are folded in (the UI is seen straight on, so a node turned
// about x or y is foreshortened, and one seen edge-on is degenerate).
struct UiAffine {
    Vector2 origin;
    Vector2 axisX{1, 0};
    Vector2 axisY{0, 1};

    Vector2 Apply(Vector2 local) const { return origin + axisX * local.x + axisY * local.y; }
    float determinant() const { return axisX.x * axisY.y - axisX.y * axisY.x; }
    // False for a degenerate mapping (zero scale, edge-on): nothing maps back.
    bool Invert(Vector2 screen, Vector2& local) const;
    // Column-major 4x4, as GL wants it.
    void ToMatrix4(float out[16]) const;
};
