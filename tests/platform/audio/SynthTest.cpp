/*
 * Renders short sounds and judges them by their samples: zero crossings stand for pitch or
 * brightness, the largest sample for the peak, and whole sample lists are compared for
 * repeatability. Lengths and positions are worked out from times and sample rates. The last tests
 * cover loops and clips whose samples are made on demand.
 */
#include "platform/audio/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/random/Random.h"

namespace {
using Synth::Filter;
using Synth::Layer;
using Synth::Sound;
using Synth::Wave;

// Sign changes per second between two times, a stand-in for pitch or brightness.
double CrossingsPerSecond(const AudioClip& clip, double from, double to) {
    // Starting at a + 1 keeps the pair i - 1, i inside the window, and the end is cut to the
    // clip's length. A sine crosses zero twice a period, so 440 Hz counts as 880.
    size_t a = static_cast<size_t>(from * clip.sampleRate);
    size_t b = std::min(clip.samples.size(), static_cast<size_t>(to * clip.sampleRate));
    int crossings = 0;
    for (size_t i = a + 1; i < b; ++i)
        if ((clip.samples[i - 1] < 0) != (clip.samples[i] < 0)) ++crossings;
    return crossings / (to - from);
}

int Loudest(const AudioClip& clip) {
    int loudest = 0;
    for (short s : clip.samples) loudest = std::max(loudest, std::abs(int(s)));
    return loudest;
}
}  // namespace

TEST(SynthTest, SineHasItsPitchLengthAndPeakAndFadesAtBothEnds) {
    Sound sound{
        "tone", {{.wave = Wave::Sine, .length = 0.5f, .pitch = 440, .attack = 0.01f}}, 0.5f};
    AudioClipRef clip = Synth::Render(sound, 22050);
    EXPECT_EQ(clip->name, "tone");
    EXPECT_EQ(clip->samples.size(), 11025u);
    // The window stays clear of both ends. Over its 0.4 seconds one crossing changes the rate by
    // 2.5, so a margin of 6 allows two.
    EXPECT_NEAR(CrossingsPerSecond(*clip, 0.05, 0.45), 880, 6);
    EXPECT_NEAR(Loudest(*clip), 0.5 * 32767, 2);
    EXPECT_EQ(clip->samples.front(), 0);
    EXPECT_LE(std::abs(int(clip->samples.back())), 200);  // no click when it stops
}

TEST(SynthTest, PitchAndFilterSweepsMoveTheSound) {
    // A straight-line sweep would average 230 Hz over the first tenth and count 460, outside the
    // 429 give or take 10 expected below.
    Sound rise{"rise", {{.wave = Wave::Sine, .length = 1.0f, .pitch = 200, .endPitch = 800}}};
    AudioClipRef clip = Synth::Render(rise);
    // Exponentially: the mean pitch over the first and last tenth is 214.5 Hz and 747.2 Hz.
    EXPECT_NEAR(CrossingsPerSecond(*clip, 0.0, 0.1), 2 * 214.5, 10);
    EXPECT_NEAR(CrossingsPerSecond(*clip, 0.9, 1.0), 2 * 747.2, 10);

    Sound low{"low",
              {{.wave = Wave::Noise, .length = 0.5f, .filter = Filter::LowPass, .cutoff = 300}}};
    Sound high{"high",
               {{.wave = Wave::Noise, .length = 0.5f, .filter = Filter::HighPass, .cutoff = 5000}}};
    // Noise has no pitch, so crossings measure brightness: the high-passed sound must have over
    // five times as many.
    EXPECT_LT(CrossingsPerSecond(*Synth::Render(low), 0.1, 0.4) * 5,
              CrossingsPerSecond(*Synth::Render(high), 0.1, 0.4));
}

TEST(SynthTest, LayersStartLateAndNoiseIsRepeatableWithoutTheSharedGenerator) {
    Random::InitState(7);
    Random::State before = Random::state();
    Sound pop{
        "pop", {{.wave = Wave::Noise, .start = 0.1f, .length = 0.05f, .decay = 0.01f}}, 0.8f, 5};
    AudioClipRef a = Synth::Render(pop);
    AudioClipRef b = Synth::Render(pop);
    EXPECT_EQ(a->samples, b->samples);
    pop.seed = 6;
    EXPECT_NE(Synth::Render(pop)->samples, a->samples);
    EXPECT_TRUE(std::equal(before.s, before.s + 4, Random::state().s));

    // 0.1 + 0.05 seconds at 22050 is 3307.5 samples, rounded to 3308; the first 2205 are the
    // silence before the layer starts.
    ASSERT_EQ(a->samples.size(), static_cast<size_t>(0.15f * 22050 + 0.5f));
    EXPECT_TRUE(
        std::all_of(a->samples.begin(), a->samples.begin() + 2205, [](short s) { return s == 0; }));
}

TEST(SynthTest, NothingAudibleGivesAnEmptyClip) {
    // No layers, no length and no gain: the last has a length of 0.2 seconds but still yields no
    // samples.
    for (const Sound& sound : {Sound{"none", {}}, Sound{"zero", {{.length = 0.0f}}},
                               Sound{"mute", {{.length = 0.2f, .gain = 0.0f}}}}) {
        SCOPED_TRACE(sound.name);
        AudioClipRef clip = Synth::Render(sound);
        EXPECT_EQ(clip->name, sound.name);
        EXPECT_TRUE(clip->samples.empty());
    }
}

// A loop is exactly its length: a shorter sound is padded with silence, and what rings past the
// end comes back at the start, where the same sound rendered long has it past the end.
TEST(SynthTest, ALoopFoldsItsTailOntoItsStart) {
    // At 1000 samples a second this layer fills samples 80 to 129.
    Layer late{.wave = Wave::Sine, .start = 0.08f, .length = 0.05f, .pitch = 440, .attack = 0};
    AudioClipRef open = Synth::Render({"open", {late}, 0.5f}, 1000);
    AudioClipRef loop = Synth::Render({"loop", {late}, 0.5f, 1, 0.1f}, 1000);
    ASSERT_EQ(open->samples.size(), 130u);
    ASSERT_EQ(loop->samples.size(), 100u);
    for (size_t i = 0; i < 100; ++i) {
        // In a loop of 100 samples the 30 past the end land on 0 to 29, where the layer is still
        // silent, so they can be compared without any mixing.
        short expected = i < 30 ? open->samples[100 + i] : open->samples[i];
        EXPECT_EQ(loop->samples[i], expected) << i;
    }
    AudioClipRef padded = Synth::Render({"padded", {late}, 0.5f, 1, 0.5f}, 1000);
    ASSERT_EQ(padded->samples.size(), 500u);
    EXPECT_TRUE(std::all_of(padded->samples.begin() + 130, padded->samples.end(),
                            [](short s) { return s == 0; }));
}

TEST(SynthTest, RenderLaterMakesTheSameClipOnItsFirstMake) {
    Sound sound{"later", {{.wave = Wave::Noise, .length = 0.2f}}, 0.4f, 7};
    AudioClipRef later = Synth::RenderLater(sound, 11025);
    EXPECT_EQ(later->name, "later");
    EXPECT_FALSE(later->made());
    EXPECT_TRUE(later->samples.empty());
    later->Make();
    EXPECT_EQ(later->sampleRate, 11025);
    // The noise matches sample for sample only if the seed and the rate were kept for the later
    // make.
    EXPECT_EQ(later->samples, Synth::Render(sound, 11025)->samples);
}
