#pragma once
#include <cmath>
#include <cstdint>

#include "platform/math/Vector.h"

// Rotations. Euler angles are degrees applied z, then x, then y (R = Ry * Rx * Rz), in the
// left-handed frame where a positive turn about +y brings +z towards +x.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
    static Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
    static float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static float Angle(Quaternion a, Quaternion b);

    // Degrees in [0, 360).
    Vector3 eulerAngles() const;
    // Inline: every rotation a transform stores passes through here.
    Quaternion normalized() const {
        float n = x * x + y * y + z * z + w * w;
        // Of unit length to the bit (the square root of either is exactly 1): dividing by 1
        // would change nothing.
        if (n == 1.0f || n == 0x1.000002p0f) return *this;
        float m = std::sqrt(n);
        if (m < 1e-8f) return identity();
        return {x / m, y / m, z / m, w / m};
    }

    // Inline: the physics solver and the transform tree call these in their inner loops.
    constexpr Quaternion operator*(Quaternion o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
                w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    constexpr Vector3 operator*(Vector3 v) const {
        // v' = v + 2w(q x v) + 2 q x (q x v)
        Vector3 q{x, y, z};
        Vector3 t = Vector3::Cross(q, v) * 2.0f;
        return v + t * w + Vector3::Cross(q, t);
    }
    // q and -q are the same rotation.
    bool operator==(const Quaternion& o) const { return std::fabs(Dot(*this, o)) > 0.999999f; }
};

// Quaternion::Euler for one joint posed every frame: each axis' turn is kept and reused while
// its angle keeps the same bits, as most of a pose's angles do from one frame to the next.
class EulerMemo {
public:
    Quaternion operator()(float x, float y, float z);

private:
    struct Turn {
        bool valid = false;
        uint32_t bits = 0;
        Quaternion q;
    };
    Turn turns_[3];
    // The whole of the last call, for a joint that keeps all three angles.
    bool whole_ = false;
    uint32_t key_[3] = {};
    Quaternion last_;
};
