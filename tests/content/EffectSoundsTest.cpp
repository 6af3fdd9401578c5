#include "content/EffectSounds.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

// The recipes are one table in the order of EffectSound: a row out of place or missing would
// give an operation another's sound.
TEST(EffectSoundsTest, EachSoundHasItsOwnRecipeAndPastTheLastIsTheLast) {
    const struct {
        EffectSound sound;
        const char* name;
        size_t layers;
    } cases[] = {
        {EffectSound::Click, "click", 2},
        {EffectSound::Money, "money", 4},
        {EffectSound::NoMoney, "noMoney", 4},
        {EffectSound::Cut, "cut", 3},
        {EffectSound::Chop, "chop", 3},
        {EffectSound::Smash, "smash", 3},
        {EffectSound::Pickup, "pickup", 6},
        {EffectSound::LastHit, "lastHit", 5},
        {EffectSound::Fail, "fail", 3},
        {EffectSound::Slash, "slash", 2},
        {EffectSound::Confetti, "confetti", 14},
        {EffectSound::Carve, "carve", 2},
        {EffectSound::Up, "up", 4},
        {EffectSound::Count, "up", 4},
        {static_cast<EffectSound>(99), "up", 4},
    };
    std::set<uint32_t> seeds;
    for (const auto& c : cases) {
        Synth::Sound s = EffectSoundRecipe(c.sound);
        EXPECT_EQ(s.name, c.name);
        EXPECT_EQ(s.layers.size(), c.layers) << c.name;
        seeds.insert(s.seed);
    }
    // Each sound's noise is its own.
    EXPECT_EQ(seeds.size(), static_cast<size_t>(EffectSound::Count));
}
