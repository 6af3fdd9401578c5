#pragma once
#include <cstdint>

// The one shared, re-seedable generator (xorshift128). Level and road generation reseed it.
class Random {
public:
    static void InitState(int32_t seed);
    // Whole number in [min, max); min when max <= min.
    static int Range(int min, int max);
    // Float in [min, max].
    static float Range(float min, float max);
    // Unit value in [0, 1].
    static float value();
    static uint32_t NextUInt();

    struct State {
        uint32_t s[4];
    };
    static State state();
    static void setState(const State& state);
};
