#pragma once
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"

// Column-major 4x4 matrix laid out as GL expects it.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }

    static Mat4 TRS(Vector3 t, Quaternion r, Vector3 s);
    // World -> camera space for a camera at `t` turned by `r` (scale ignored).
    static Mat4 View(Vector3 t, Quaternion r);
    // The engine's frame is left-handed with the camera looking along +z, so depth grows with +z.
    static Mat4 Perspective(float fovYDegrees, float aspect, float nearZ, float farZ);
    static Mat4 Orthographic(float left, float right, float bottom, float top, float nearZ,
                             float farZ);

    Mat4 operator*(const Mat4& o) const;
    Vector3 MultiplyPoint(Vector3 p) const;
    // Clip-space coordinates of a point.
    void Project(Vector3 p, float out[4]) const;
};
