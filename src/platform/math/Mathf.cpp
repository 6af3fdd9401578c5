/*
 * Steps and smooths numbers, vectors and angles towards a target. The angle functions reduce the
 * turn to its shortest signed form with DeltaAngle and then work on plain numbers. The SmoothDamp
 * functions share one spring step and keep their state in the caller's velocity, which must be
 * passed back on the next call.
 */
#include "platform/math/Mathf.h"

#include <algorithm>

namespace Mathf {

float MoveTowards(float current, float target, float maxDelta) {
    // Returning the target itself ends the motion exactly, without overshoot or rounding residue.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Repeat(float t, float length) {
    // floor makes negative input wrap upwards: -30 with length 360 gives 330. The clamp catches
    // results that rounding pushes past an end.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // From 10 to 350 the wrapped difference is 340, which becomes -20, the short way round.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // Aims at current + delta to take the short way, so the result may pass 360: from 350 towards
    // 10 by 15 gives 365.
    return MoveTowards(current, current + delta, maxDelta);
}

float Round(float v) { return std::nearbyint(v); }  // default rounding mode: halves to even

int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }

namespace {
struct SpringStep {
    float omega, exp;
};
SpringStep Spring(float smoothTime, float deltaTime) {
    // Keeps a zero or negative smoothTime from dividing by zero or reversing the spring.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // The polynomial approximates e^-x: at x = 1 it gives 1/2.715, about 0.368.
    return {omega, 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x)};
}
}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    SpringStep s = Spring(smoothTime, deltaTime);
    float change = current - target;
    float temp = (velocity + s.omega * change) * deltaTime;
    velocity = (velocity - s.omega * temp) * s.exp;
    float result = target + (change + temp) * s.exp;
    // True when the step reached or passed the target while approaching it; stopping there
    // prevents oscillation.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = 0.0f;
    }
    return result;
}

Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                   float deltaTime) {
    SpringStep s = Spring(smoothTime, deltaTime);
    Vector3 change = current - target;
    Vector3 temp = (velocity + change * s.omega) * deltaTime;
    velocity = (velocity - temp * s.omega) * s.exp;
    Vector3 result = target + (change + temp) * s.exp;
    // A positive dot product means the result lies beyond the target, seen from the start.
    if (Vector3::Dot(target - current, result - target) > 0.0f) {
        result = target;
        velocity = Vector3::zero();
    }
    return result;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float deltaTime) {
    // Moves the target to within half a turn of current, so 350 towards 10 heads for 370. The
    // result is not wrapped.
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, velocity, smoothTime, deltaTime);
}

}  // namespace Mathf
