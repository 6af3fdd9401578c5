#pragma once
#include <cstdint>

// The game clock. The frame loop advances it; tests may set it directly.
struct Time {
    static inline float deltaTime = 0.0f;          // scaled frame time
    static inline float unscaledDeltaTime = 0.0f;  // real frame time, capped
    static inline float time = 0.0f;               // scaled game clock since start
    static inline double timeAsDouble = 0.0;       // the same clock, kept without float drift
    static inline float unscaledTime = 0.0f;
    static inline double unscaledTimeAsDouble = 0.0;
    static inline float timeScale = 1.0f;
    static inline float fixedDeltaTime = 0.02f;  // physics step, in game time
    static inline int64_t frameCount = 0;
    static inline float maximumDeltaTime = 0.1f;
    static inline int targetFrameRate = -1;

    static void Reset() {
        deltaTime = unscaledDeltaTime = time = unscaledTime = 0.0f;
        timeAsDouble = unscaledTimeAsDouble = 0.0;
        timeScale = 1.0f;
        fixedDeltaTime = 0.02f;
        frameCount = 0;
        targetFrameRate = -1;
    }
};
