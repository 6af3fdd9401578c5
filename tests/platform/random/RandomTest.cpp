/*
 * Pins down the exact sequence and the limits of the random generator. Its state is shared by all
 * callers, so each test seeds it first and then checks the state words, the drawn values or a long
 * run of ranged draws. Draw moves the generator on, so the order of seeding, saving and drawing
 * matters.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "platform/random/Random.h"

namespace {
std::vector<uint32_t> Draw(int count) {
    std::vector<uint32_t> values;
    for (int i = 0; i < count; ++i) values.push_back(Random::NextUInt());
    return values;
}
}  // namespace

TEST(Random, SeedFillsTheStateByTheMultiplierRule) {
    // s0 = seed, s(i+1) = 1812433253 * s(i) + 1 in 32-bit arithmetic.
    struct Case {
        // Seed -1 wraps to 4294967295, so the next word is 1 - 1812433253 modulo 2^32, which is
        // 2482534044.
        int32_t seed;
        uint32_t state[4];
    } cases[] = {
        {0, {0u, 1u, 1812433254u, 1900727103u}},
        {1, {1u, 1812433254u, 1900727103u, 3690981084u}},
        {-1, {4294967295u, 2482534044u, 1724139405u, 110473122u}},
    };
    for (const Case& c : cases) {
        Random::InitState(c.seed);
        Random::State state = Random::state();
        for (int i = 0; i < 4; ++i) EXPECT_EQ(state.s[i], c.state[i]) << c.seed << " word " << i;
    }
}

TEST(Random, IsXorshift128AndRepeatsPerSeed) {
    Random::InitState(1);
    // Reference values from an independent xorshift128 (t = x ^ x << 11; w' = w ^ w >> 19 ^ t ^ t
    // >> 8).
    EXPECT_EQ(Draw(3), (std::vector<uint32_t>{3690984874u, 2346916618u, 2899782266u}));

    Random::InitState(12345);
    std::vector<uint32_t> first = Draw(100);
    Random::InitState(12345);
    EXPECT_EQ(Draw(100), first);
    Random::InitState(12346);
    EXPECT_NE(Draw(100), first);

    // Saved in mid-sequence, so restoring must resume here and not at the seed.
    Random::State saved = Random::state();
    std::vector<uint32_t> next = Draw(10);
    Random::setState(saved);
    EXPECT_EQ(Draw(10), next);
}

TEST(Random, IntRangeExcludesMaxAndFallsBackToMin) {
    Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int value = Random::Range(-2, 3);
        ASSERT_GE(value, -2);
        ASSERT_LT(value, 3);
        seen.insert(value);
    }
    // All of -2 to 2 turned up, so both the lowest value and max - 1 can be drawn.
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(Random::Range(5, 5), 5);
    // A reversed range gives min as well, not an error.
    EXPECT_EQ(Random::Range(5, 2), 5);
    for (int i = 0; i < 1000; ++i) {
        // The width, 4294967295, does not fit an int, so this catches overflow in the range
        // arithmetic.
        int wide = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(wide, INT_MAX);
    }
}

TEST(Random, FloatsStayWithinClosedBounds) {
    Random::InitState(99);
    for (int i = 0; i < 5000; ++i) {
        float unit = Random::value();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
        float ranged = Random::Range(-1.5f, 2.5f);
        ASSERT_GE(ranged, -1.5f);
        ASSERT_LE(ranged, 2.5f);
    }
    EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}
