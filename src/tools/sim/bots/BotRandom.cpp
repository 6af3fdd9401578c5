/*
 * Advances a 32-bit xorshift state and scales its values into ranges.
 */
#include "tools/sim/bots/BotRandom.h"

uint32_t BotRandom::Next() {
    uint32_t x = state_;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return state_ = x;
}

float BotRandom::Range(float min, float max) {
    // Only 24 bits are kept, which a float holds exactly, so unit stays below 1.
    float unit = static_cast<float>(Next() >> 8) / static_cast<float>(1u << 24);
    return min + (max - min) * unit;
}

int BotRandom::Range(int min, int max) {
    if (max <= min) return min;
    uint32_t span = static_cast<uint32_t>(max - min) + 1u;
    return min + static_cast<int>(Next() % span);
}
