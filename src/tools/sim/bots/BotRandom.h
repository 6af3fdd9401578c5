#pragma once
#include <cstdint>

// The bots' own generator, so a bot's choices never disturb the game's shared one (levels and
// items draw from that) and the same seed always plays the same way. xorshift32.
class BotRandom {
public:
    explicit BotRandom(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}

    uint32_t Next();
    // Uniform in [min, max].
    float Range(float min, float max);
    // Whole number in [min, max]; min when max <= min.
    int Range(int min, int max);

private:
    uint32_t state_;
};
