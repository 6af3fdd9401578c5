/*
 * Turns a curve id and a linear progress t into an eased value through a table of functions
 * indexed by the enum value; a second table, indexed the same way, gives the names. The rows share
 * one signature, so the overshoot is passed to them all though the Back rows alone read it. The
 * curves run from 0 to 1, apart from rounding, and the in-out forms join two half-height pieces at
 * t = 0.5.
 */
#include "platform/tween/Ease.h"

#include <cmath>

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kElasticIn = 2.0f * kPi / 3.0f;     // period 0.3
constexpr float kElasticInOut = 2.0f * kPi / 4.5f;  // period 0.45 over the whole curve

float Pow(float t, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}
float InPow(float t, int n) { return Pow(t, n); }
// The In curve turned round in both axes: 1 - In(1 - t).
float OutPow(float t, int n) { return 1.0f - Pow(1.0f - t, n); }
float InOutPow(float t, int n) {
    // Each half is the curve at double speed and half height. For n = 2, t = 0.25 gives 0.125 and
    // t = 0.75 gives 0.875.
    return t < 0.5f ? Pow(2.0f * t, n) * 0.5f : 1.0f - Pow(2.0f - 2.0f * t, n) * 0.5f;
}

// Four arcs of one parabola. Since n is d squared, the first reaches 1 at t = 1/d. The later ones
// are centred on 1.5/d, 2.25/d and 2.625/d and lifted just enough to meet at 1 too; at t = 1 the
// last adds 0.015625 to 0.984375.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

using Curve = float (*)(float t, float s);

// One row per Ease value, in the enum's order.
constexpr Curve kCurves[] = {
    [](float t, float) { return t; },
    // Sine
    [](float t, float) { return 1.0f - std::cos(t * kPi * 0.5f); },
    [](float t, float) { return std::sin(t * kPi * 0.5f); },
    [](float t, float) { return -(std::cos(kPi * t) - 1.0f) * 0.5f; },
    // Quad .. Quint
    [](float t, float) { return InPow(t, 2); },
    [](float t, float) { return OutPow(t, 2); },
    [](float t, float) { return InOutPow(t, 2); },
    [](float t, float) { return InPow(t, 3); },
    [](float t, float) { return OutPow(t, 3); },
    [](float t, float) { return InOutPow(t, 3); },
    [](float t, float) { return InPow(t, 4); },
    [](float t, float) { return OutPow(t, 4); },
    [](float t, float) { return InOutPow(t, 4); },
    [](float t, float) { return InPow(t, 5); },
    [](float t, float) { return OutPow(t, 5); },
    [](float t, float) { return InOutPow(t, 5); },
    // Expo: exact at the ends, where the exponential alone misses by 2^-10
    [](float t, float) { return t <= 0.0f ? 0.0f : std::exp2(10.0f * t - 10.0f); },
    [](float t, float) { return t >= 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t); },
    [](float t, float) {
        if (t <= 0.0f) return 0.0f;
        if (t >= 1.0f) return 1.0f;
        return t < 0.5f ? std::exp2(20.0f * t - 10.0f) * 0.5f
                        : (2.0f - std::exp2(-20.0f * t + 10.0f)) * 0.5f;
    },
    // Circ
    [](float t, float) { return 1.0f - std::sqrt(std::fmax(0.0f, 1.0f - t * t)); },
    [](float t, float) { return std::sqrt(std::fmax(0.0f, 1.0f - (t - 1.0f) * (t - 1.0f))); },
    [](float t, float) {
        // The fmax keeps a t far outside the range from taking the root of a negative number,
        // which would give NaN.
        return t < 0.5f
                   ? (1.0f - std::sqrt(std::fmax(0.0f, 1.0f - 4.0f * t * t))) * 0.5f
                   : (std::sqrt(std::fmax(0.0f, 1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t))) +
                      1.0f) *
                         0.5f;
    },
    // Back
    [](float t, float s) { return (s + 1.0f) * t * t * t - s * t * t; },
    [](float t, float s) {
        // u runs from -1 to 0. With a positive s the squared term outweighs the cubic one near 0,
        // which lifts the value above 1 before it settles.
        float u = t - 1.0f;
        return 1.0f + (s + 1.0f) * u * u * u + s * u * u;
    },
    [](float t, float s) {
        // Both halves give 0.5 at the middle whatever c is, so scaling s opens no gap there.
        float c = s * 1.525f;
        if (t < 0.5f) {
            float u = 2.0f * t;
            return u * u * ((c + 1.0f) * u - c) * 0.5f;
        }
        float u = 2.0f * t - 2.0f;
        return (u * u * ((c + 1.0f) * u + c) + 2.0f) * 0.5f;
    },
    // Elastic
    [](float t, float) {
        if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
        return -std::exp2(10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * kElasticIn);
    },
    [](float t, float) {
        // Without this, t = 1 would leave a remainder of about 2^-11.
        if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
        return std::exp2(-10.0f * t) * std::sin((t * 10.0f - 0.75f) * kElasticIn) + 1.0f;
    },
    [](float t, float) {
        if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
        // At t = 0.5 the sine is -1, so both branches meet at 0.5.
        float k = std::sin((20.0f * t - 11.125f) * kElasticInOut);
        return t < 0.5f ? -(std::exp2(20.0f * t - 10.0f) * k) * 0.5f
                        : std::exp2(-20.0f * t + 10.0f) * k * 0.5f + 1.0f;
    },
    // Bounce
    [](float t, float) { return 1.0f - OutBounce(1.0f - t); },
    [](float t, float) { return OutBounce(t); },
    [](float t, float) {
        return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f
                        : (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
    },
};
// Checks the number of rows, not their order: a new Ease value needs its entry at the same
// position here and in kNames.
static_assert(sizeof(kCurves) / sizeof(kCurves[0]) == static_cast<int>(Ease::Count),
              "one curve per Ease value");

constexpr const char* kNames[] = {
    "Linear",      "InSine",    "OutSine",    "InOutSine",    "InQuad",   "OutQuad",
    "InOutQuad",   "InCubic",   "OutCubic",   "InOutCubic",   "InQuart",  "OutQuart",
    "InOutQuart",  "InQuint",   "OutQuint",   "InOutQuint",   "InExpo",   "OutExpo",
    "InOutExpo",   "InCirc",    "OutCirc",    "InOutCirc",    "InBack",   "OutBack",
    "InOutBack",   "InElastic", "OutElastic", "InOutElastic", "InBounce", "OutBounce",
    "InOutBounce",
};
static_assert(sizeof(kNames) / sizeof(kNames[0]) == static_cast<int>(Ease::Count),
              "one name per Ease value");
}  // namespace

float Easing::Evaluate(Ease ease, float t, float overshoot) {
    auto i = static_cast<unsigned>(ease);
    // The unsigned cast lets one comparison catch a value outside the enum, Count included, which
    // then eases linearly. t is not clamped.
    if (i >= static_cast<unsigned>(Ease::Count)) return t;
    return kCurves[i](t, overshoot);
}

const char* Easing::Name(Ease ease) {
    auto i = static_cast<unsigned>(ease);
    return i < static_cast<unsigned>(Ease::Count) ? kNames[i] : "?";
}
