/*
 * Composes the two music loops as lists of synthesiser layers and hands out one shared clip for
 * each. Menu and Run step through four chords of eight steps, adding a layer per note or drum hit.
 * Clips pairs the recipes with their sample rates and holds the clips for the whole process.
 * MakeNextMusicClip then makes them one per call, so the caller decides when the cost falls.
 */
#include "content/MusicLoops.h"

#include <array>
#include <cmath>

namespace {
using Synth::Filter;
using Synth::Layer;
using Synth::Wave;

// Semitones from A4; four chord tones from the lowest up.
using Chord = std::array<int, 4>;

// Equal temperament: twelve semitones double the frequency, so 0 is 440 Hz, -12 is 220 Hz and -9
// is about 261.6 Hz, middle C.
float Hz(int semitones) { return 440.0f * std::exp2(static_cast<float>(semitones) / 12.0f); }

// Calm: a slow bell arpeggio over held chords and a soft bass, C, Am, F, G, two seconds each.
Synth::Sound Menu() {
    constexpr float step = 0.25f;
    constexpr Chord chords[] = {
        {-9, -5, -2, 2}, {-12, -9, -5, -2}, {-16, -12, -9, -5}, {-14, -10, -7, -2}};
    constexpr int arpeggio[] = {0, 1, 2, 3, 2, 1, 2, 1};
    // 32 steps are the four chords of eight steps, 8 seconds at this step.
    Synth::Sound sound{"menuMusic", {}, 0.6f, 31, 32 * step};
    for (int c = 0; c < 4; ++c) {
        const Chord& chord = chords[c];
        float bar = c * 8 * step;
        // The bass is the chord's lowest tone an octave down: for C, -9 - 12 = -21, about 131 Hz.
        sound.layers.push_back({.wave = Wave::Sine,
                                .start = bar,
                                .length = 8 * step,
                                .pitch = Hz(chord[0] - 12),
                                .gain = 0.5f,
                                .attack = 0.08f,
                                .decay = 1.5f});
        // Starts at 1 because the bass already carries the lowest tone.
        for (int t = 1; t < 4; ++t)
            sound.layers.push_back({.wave = Wave::Triangle,
                                    .start = bar,
                                    .length = 8 * step,
                                    .pitch = Hz(chord[t]),
                                    .gain = 0.12f,
                                    .attack = 0.5f,
                                    .filter = Filter::LowPass,
                                    .cutoff = 900});
        // The arpeggio climbs the chord and comes back, an octave above the held tones. A note
        // lasts 2.5 steps, so it rings on over the next two like a bell.
        for (int s = 0; s < 8; ++s)
            sound.layers.push_back({.wave = Wave::Sine,
                                    .start = bar + s * step,
                                    .length = 2.5f * step,
                                    .pitch = Hz(chord[arpeggio[s]] + 12),
                                    .gain = 0.35f,
                                    .attack = 0.004f,
                                    .decay = 0.25f});
    }
    return sound;
}

// Livelier: a pulsing bass in eighths, a sixteenth arpeggio, a soft kick and a tick, Am, F, C,
// G, one second each.
Synth::Sound Run() {
    constexpr float step = 0.125f;
    constexpr Chord chords[] = {
        {-12, -9, -5, 0}, {-16, -12, -9, -4}, {-9, -5, -2, 3}, {-14, -10, -7, -2}};
    constexpr int arpeggio[] = {0, 1, 2, 3, 2, 1, 2, 3};
    Synth::Sound sound{"runMusic", {}, 0.6f, 32, 32 * step};
    for (int c = 0; c < 4; ++c) {
        const Chord& chord = chords[c];
        for (int s = 0; s < 8; ++s) {
            // Steps are counted from the start of the loop: the third chord's step 4 is (2 * 8 +
            // 4) * 0.125 = 2.5 seconds.
            float start = (c * 8 + s) * step;
            sound.layers.push_back({.wave = Wave::Triangle,
                                    .start = start,
                                    .length = 1.5f * step,
                                    .pitch = Hz(chord[arpeggio[s]] + 12),
                                    .gain = 0.25f,
                                    .attack = 0.003f,
                                    .decay = 0.09f});
            if (s % 2) {
                // The tick on the off-beats.
                sound.layers.push_back({.wave = Wave::Noise,
                                        .start = start,
                                        .length = 0.04f,
                                        .gain = 0.12f,
                                        .attack = 0.001f,
                                        .decay = 0.012f,
                                        .filter = Filter::HighPass,
                                        .cutoff = 7000});
                // Odd steps end here, which leaves the bass and the kick to the even ones.
                continue;
            }
            // Step 4 sounds an octave above the other bass notes: under Am that is 110 Hz against
            // 55. At 1.8 steps a note stops just short of the next, two steps later, which gives
            // the pulse.
            sound.layers.push_back({.wave = Wave::Square,
                                    .start = start,
                                    .length = 1.8f * step,
                                    .pitch = Hz(chord[0] - (s == 4 ? 12 : 24)),
                                    .gain = 0.35f,
                                    .attack = 0.004f,
                                    .decay = 0.18f,
                                    .duty = 0.3f,
                                    .filter = Filter::LowPass,
                                    .cutoff = 700});
            // Steps 0 and 4, so two kicks a second; the drop from 150 to 45 Hz makes the thump.
            if (s % 4 == 0)
                sound.layers.push_back({.wave = Wave::Sine,
                                        .start = start,
                                        .length = 0.16f,
                                        .pitch = 150,
                                        .endPitch = 45,
                                        .gain = 0.6f,
                                        .attack = 0.002f,
                                        .decay = 0.06f});
        }
    }
    return sound;
}

// A mood added before Count enlarges the array, so Clips needs a clip for it: the slot would
// otherwise be default-made, and MakeNextMusicClip goes through them all.
constexpr size_t kCount = static_cast<size_t>(MusicMood::Count);

// The order, Menu then Run, is the one MusicClip indexes by.
const std::array<AudioClipRef, kCount>& Clips() {
    // The menu's has nothing high: at half the rate it costs its frame half the time.
    static const std::array<AudioClipRef, kCount> clips = {
        Synth::RenderLater(MusicRecipe(MusicMood::Menu), MusicSampleRate(MusicMood::Menu)),
        Synth::RenderLater(MusicRecipe(MusicMood::Run), MusicSampleRate(MusicMood::Run))};
    return clips;
}
}  // namespace

Synth::Sound MusicRecipe(MusicMood mood) { return mood == MusicMood::Run ? Run() : Menu(); }

// The menu's highest note is 14 semitones above A4, about 988 Hz, well within half the default
// rate. The run's ticks are noise kept above 7000 Hz and need the full one.
int MusicSampleRate(MusicMood mood) {
    return mood == MusicMood::Run ? Synth::kDefaultSampleRate : Synth::kDefaultSampleRate / 2;
}

const AudioClipRef& MusicClip(MusicMood mood) { return Clips()[mood == MusicMood::Run ? 1 : 0]; }

// Makes one clip at most per call, the menu's first. With neither made, three calls return true,
// true and false.
bool MakeNextMusicClip() {
    for (const AudioClipRef& clip : Clips())
        if (!clip->made()) {
            clip->Make();
            return true;
        }
    return false;
}
