#include "content/MusicLoops.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "content/EffectSounds.h"
#include "services/Music.h"

namespace {
double Rms(const AudioClip& clip) {
    double sum = 0;
    for (short s : clip.samples) sum += double(s) * s;
    return std::sqrt(sum / clip.samples.size()) / 32768.0;
}
}  // namespace

// Each loop is a few seconds, whole beats long, and joins its end to its start no harder than
// its own neighbouring samples differ: a seam would click on every repeat. Played at the
// music's volume, it is far quieter than a click at its own.
TEST(MusicLoopsTest, EachLoopIsShortSeamlessAndQuietBesideTheEffects) {
    double click = Rms(*Synth::Render(EffectSoundRecipe(EffectSound::Click))) * 0.6;
    for (MusicMood mood : {MusicMood::Menu, MusicMood::Run}) {
        Synth::Sound recipe = MusicRecipe(mood);
        AudioClipRef clip = Synth::Render(recipe, MusicSampleRate(mood));
        SCOPED_TRACE(recipe.name);
        EXPECT_EQ(MusicClip(mood)->name, recipe.name);
        EXPECT_EQ(MusicClip(mood)->sampleRate, clip->sampleRate);
        EXPECT_GE(clip->length(), 3.0f);
        EXPECT_LE(clip->length(), 10.0f);
        EXPECT_EQ(clip->samples.size(), size_t(std::lround(recipe.loop * clip->sampleRate)));

        const auto& s = clip->samples;
        int largest = 0;
        for (size_t i = 1; i < s.size(); ++i)
            largest = std::max(largest, std::abs(s[i] - s[i - 1]));
        EXPECT_LE(std::abs(s.front() - s.back()), largest);
        EXPECT_GT(Rms(*clip), 0.02);
        EXPECT_LT(Rms(*clip) * Music::volume, click);
    }
    EXPECT_NE(MusicRecipe(MusicMood::Menu).name, MusicRecipe(MusicMood::Run).name);
}
