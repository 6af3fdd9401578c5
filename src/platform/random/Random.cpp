/*
 * Draws whole and fractional numbers by stepping four shared words of state. Reseeding or
 * restoring that state replays the same sequence for every caller.
 */
#include "platform/random/Random.h"

namespace {
// The state seed 1 gives, so an unseeded generator follows the same rule as a seeded one.
Random::State current = {{1u, 1812433254u, 1900727103u, 3690981084u}};
}

void Random::InitState(int32_t seed) {
    uint32_t s = static_cast<uint32_t>(seed);
    for (auto& word : current.s) {
        word = s;
        s = 1812433253u * s + 1u;
    }
}

uint32_t Random::NextUInt() {
    uint32_t t = current.s[0];
    t ^= t << 11;
    t ^= t >> 8;
    current.s[0] = current.s[1];
    current.s[1] = current.s[2];
    current.s[2] = current.s[3];
    current.s[3] = current.s[3] ^ (current.s[3] >> 19) ^ t;
    return current.s[3];
}

int Random::Range(int min, int max) {
    // An empty range returns before drawing, so the sequence does not advance.
    if (max <= min) return min;
    // Widened first: -2000000000 to 2000000000 spans 4000000000, too much for int but not for
    // uint32_t.
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(NextUInt() % span));
}

// The divisor equals the mask, so 23 set bits give exactly 1.
float Random::value() { return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f; }

float Random::Range(float min, float max) { return min + (max - min) * value(); }

Random::State Random::state() { return current; }
void Random::setState(const State& state) { current = state; }
