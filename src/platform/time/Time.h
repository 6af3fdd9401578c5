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
    // A hit-stop: for `hitStopLeft` real seconds the game clock runs at `hitStopScale` of its
    // speed, on top of `timeScale`, which stays the game's to change meanwhile.
    static inline float hitStopLeft = 0.0f;
    static inline float hitStopScale = 1.0f;

    // Holds the game still for a few frames; a longer or stiller stop already running wins.
    static void HitStop(float seconds, float scale) {
        if (hitStopLeft <= 0.0f || scale < hitStopScale) hitStopScale = scale;
        if (seconds > hitStopLeft) hitStopLeft = seconds;
    }

    static void Reset() {
        deltaTime = unscaledDeltaTime = time = unscaledTime = 0.0f;
        timeAsDouble = unscaledTimeAsDouble = 0.0;
        timeScale = 1.0f;
        fixedDeltaTime = 0.02f;
        frameCount = 0;
        targetFrameRate = -1;
        hitStopLeft = 0.0f;
        hitStopScale = 1.0f;
    }
};
