#include "platform/math/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/math/Mathf.h"

namespace {
// AngleAxis for an axis already of unit length: normalising one changes none of its bits.
Quaternion AboutUnitAxis(float degrees, Vector3 n) {
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    // No turn is common (Euler angles about one axis): sin(±0) is ±0 and cos(±0) is 1 exactly.
    if (half == 0.0f) return {n.x * half, n.y * half, n.z * half, 1.0f};
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}
}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    return AboutUnitAxis(degrees, axis.normalized());
}

namespace {
bool IsPlusZero(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits == 0;
}
bool Turns(float degrees) {
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    return half != 0.0f && std::isfinite(half);
}
bool Full(Quaternion q) {
    for (float v : {q.x, q.y, q.z, q.w})
        if (v == 0.0f || !std::isfinite(v)) return false;
    return true;
}
}  // namespace

namespace {
// Euler's body, with the turn about one unit axis given (axis 0 = x, 1 = y, 2 = z), so that a
// memo of the turns gives the same bits as computing them.
template <class Turn>
Quaternion EulerWith(float x, float y, float z, Turn turn) {
    // An infinite or NaN angle turns every part into NaN. Which NaN the product gives (its sign)
    // depends on the operand order the optimiser picks for each sum, which IEEE leaves open, so
    // the answer is the one quiet NaN, the same in every build and at every optimisation level.
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) {
        const float nan = std::numeric_limits<float>::quiet_NaN();
        return {nan, nan, nan, nan};
    }
    // A +0 angle gives the identity, and a product with it changes a finite, non-zero part by
    // nothing: only zero parts may flip their sign, and worked through term by term those of a
    // turn about one axis come out +0. So the common cases (the joints of a rig turn about one
    // or two axes) skip products and keep every bit of the full one.
    if (IsPlusZero(z)) {
        if (IsPlusZero(y) && Turns(x)) {
            Quaternion q = turn(x, 0);
            return {q.x, 0.0f, 0.0f, q.w};
        }
        if (IsPlusZero(x) && Turns(y)) {
            Quaternion q = turn(y, 1);
            return {0.0f, q.y, 0.0f, q.w};
        }
        Quaternion yx = turn(y, 1) * turn(x, 0);
        if (Full(yx)) return yx;
        return yx * turn(z, 2);
    }
    if (IsPlusZero(y) && Turns(x)) {
        Quaternion q = turn(x, 0);
        return Quaternion{q.x, 0.0f, 0.0f, q.w} * turn(z, 2);
    }
    return turn(y, 1) * turn(x, 0) * turn(z, 2);
}

const Vector3 kAxes[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    return EulerWith(x, y, z,
                     [](float degrees, int axis) { return AboutUnitAxis(degrees, kAxes[axis]); });
}

Quaternion EulerMemo::operator()(float x, float y, float z) {
    uint32_t key[3];
    std::memcpy(&key[0], &x, sizeof key[0]);
    std::memcpy(&key[1], &y, sizeof key[1]);
    std::memcpy(&key[2], &z, sizeof key[2]);
    if (whole_ && key[0] == key_[0] && key[1] == key_[1] && key[2] == key_[2]) return last_;
    whole_ = true;
    std::memcpy(key_, key, sizeof key_);
    return last_ = EulerWith(x, y, z, [this](float degrees, int axis) {
               Turn& t = turns_[axis];
               uint32_t bits;
               std::memcpy(&bits, &degrees, sizeof bits);
               if (!t.valid || t.bits != bits) {
                   t.valid = true;
                   t.bits = bits;
                   t.q = AboutUnitAxis(degrees, kAxes[axis]);
               }
               return t.q;
           });
}

namespace {
Quaternion FromBasis(Vector3 r, Vector3 u, Vector3 f) {
    // Columns r, u, f form the rotation matrix.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}
}  // namespace

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() < 1e-10f) return identity();
    Vector3 r = Vector3::Cross(up, f);
    if (r.sqrMagnitude() < 1e-10f) {
        // Looking straight along `up`: any right vector will do.
        r = Vector3::Cross(std::fabs(f.x) < 0.9f ? Vector3::right() : Vector3::forward(), f);
        r = Vector3::Cross(f, r);
    }
    r = r.normalized();
    Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.normalized(), b = to.normalized();
    float d = Vector3::Dot(a, b);
    if (d > 0.999999f) return identity();
    if (d < -0.999999f) {
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float cosom = Dot(a, b);
    if (cosom < 0) {
        cosom = -cosom;
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    float s0, s1;
    if (cosom > 0.9995f) {
        s0 = 1 - t;
        s1 = t;
    } else if (t == 1.0f && cosom == cosom) {
        // All the way (the IK's full weight): sin(0) / sin(omega) is +0 and sin(omega) / sin(omega)
        // is 1 for every omega acos gives here, so the sines need not be taken.
        s0 = 0.0f;
        s1 = 1.0f;
    } else {
        float omega = std::acos(cosom);
        float sinom = std::sin(omega);
        s0 = std::sin((1 - t) * omega) / sinom;
        s1 = std::sin(t * omega) / sinom;
    }
    return Quaternion{a.x * s0 + b.x * s1, a.y * s0 + b.y * s1, a.z * s0 + b.z * s1,
                      a.w * s0 + b.w * s1}
        .normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                      a.w + (b.w - a.w) * t}
        .normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

Vector3 Quaternion::eulerAngles() const {
    Quaternion q = normalized();
    // Matrix terms of R = Ry * Rx * Rz that carry the angles.
    float m12 = 2 * (q.y * q.z - q.w * q.x);
    float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
    float ex, ey, ez;
    ex = std::asin(sx);
    if (std::fabs(sx) < 0.99999f) {
        float m02 = 2 * (q.x * q.z + q.w * q.y);
        float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
        float m10 = 2 * (q.x * q.y + q.w * q.z);
        float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        float m20 = 2 * (q.x * q.z - q.w * q.y);
        float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
        ey = std::atan2(-m20, m00);
        ez = 0;
    }
    auto wrap = [](float rad) { return Mathf::Repeat(rad * Mathf::Rad2Deg, 360.0f); };
    Vector3 e{wrap(ex), wrap(ey), wrap(ez)};
    for (int i = 0; i < 3; ++i)
        if (e[i] >= 359.9999f) e[i] = 0.0f;
    return e;
}
