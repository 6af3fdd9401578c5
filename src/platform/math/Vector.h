/*
 * Small float vectors passed by value, with their arithmetic inline. The compound operators go
 * through the binary ones, so each formula is stated once. Vector3 also carries the geometric
 * helpers; those that need clamping or a guarded division are only declared here and defined in
 * the source file.
 */
#pragma once
#include <cmath>

struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }

    float magnitude() const { return std::sqrt(x * x + y * y); }
    // Without the root this can be constexpr, and it is enough for comparing lengths, as long as
    // the other side is squared too.
    constexpr float sqrMagnitude() const { return x * x + y * y; }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float k) const { return {x * k, y * k}; }
    constexpr Vector2 operator/(float k) const { return {x / k, y / k}; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    Vector2& operator*=(float k) { return *this = *this * k; }
    // Compares exactly, with no tolerance: results that differ by one rounding step are unequal, 0
    // equals -0, and a NaN component makes a vector unequal even to itself.
    constexpr bool operator==(const Vector2&) const = default;
};
constexpr Vector2 operator*(float k, Vector2 v) { return v * k; }

struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }

    // Indexes other than 0 and 1 select z, negative ones included, so a bad index is not reported.
    float& operator[](int i) { return i == 0 ? x : i == 1 ? y : z; }
    float operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    // Vectors no longer than 1e-5 become zero, so a caller can't count on unit length. (3, 0, 4)
    // has magnitude 5 and gives (0.6, 0, 0.8).
    Vector3 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
    }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float k) const { return {x * k, y * k, z * k}; }
    constexpr Vector3 operator/(float k) const { return {x / k, y / k, z / k}; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    Vector3& operator*=(float k) { return *this = *this * k; }
    Vector3& operator/=(float k) { return *this = *this / k; }
    constexpr bool operator==(const Vector3&) const = default;

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters: Cross(right, up) is forward, and swapping the arguments negates it. Parallel
    // vectors give zero.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t);
    // t outside 0 to 1 extrapolates: from 2 to 6, t = 1.5 gives 8. Lerp clamps t first and then
    // calls this.
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return a + (b - a) * t;
    }
    // maxDelta is a distance, not a fraction: from the origin towards (10, 0, 0), a maxDelta of 3
    // gives (3, 0, 0).
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta);
    // Unsigned angle in degrees.
    static float Angle(Vector3 from, Vector3 to);
    // Angle in degrees from `from` to `to`, signed by the rotation about `axis`.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
    // The normal may have any length, as its square is divided out; a near-zero normal returns v
    // unchanged.
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 normal);
    static Vector3 Min(Vector3 a, Vector3 b);
    static Vector3 Max(Vector3 a, Vector3 b);
};
constexpr Vector3 operator*(float k, Vector3 v) { return v * k; }

// Plain storage for four floats, without operators; w starts at 0 like the rest.
struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
};
