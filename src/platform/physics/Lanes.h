#pragma once
#include <cstdint>

#include "platform/math/Vector.h"

// Three floats and a zero in one register, for the physics' inner loops. Each operation is done
// lane by lane in the same order as on Vector3, so the results are the same bit for bit; the
// fourth lane stays zero.
typedef float Lanes __attribute__((vector_size(16)));
typedef int32_t LaneBits __attribute__((vector_size(16)));

inline Lanes ToLanes(Vector3 v) { return Lanes{v.x, v.y, v.z, 0.0f}; }
inline Vector3 ToVector(Lanes l) { return {l[0], l[1], l[2]}; }
inline Lanes Splat(float k) { return Lanes{k, k, k, k}; }
// std::fabs on each lane: the sign bit cleared.
[[gnu::always_inline]] inline Lanes Fabs(Lanes l) {
    return reinterpret_cast<Lanes>(reinterpret_cast<LaneBits>(l) & 0x7fffffff);
}
// The lanes turned by one: (y, z, x) and (z, x, y).
[[gnu::always_inline]] inline Lanes Next(Lanes l) {
    return __builtin_shufflevector(l, l, 1, 2, 0, 3);
}
[[gnu::always_inline]] inline Lanes After(Lanes l) {
    return __builtin_shufflevector(l, l, 2, 0, 1, 3);
}
[[gnu::always_inline]] inline Lanes Cross(Lanes a, Lanes b) {
    return Next(a) * After(b) - After(a) * Next(b);
}
[[gnu::always_inline]] inline float Dot(Lanes a, Lanes b) {
    Lanes m = a * b;
    return m[0] + m[1] + m[2];
}
// Quaternion * Vector3 for the rotation (x, y, z, w), with (x, y, z) in `q`.
[[gnu::always_inline]] inline Lanes Rotate(Lanes q, float w, Lanes v) {
    Lanes t = Cross(q, v) * Splat(2.0f);
    return v + t * Splat(w) + Cross(q, t);
}
