#include "content/EffectSounds.h"

#include <array>

namespace {
using Synth::Filter;
using Synth::Layer;
using Synth::Sound;
using Synth::Wave;

// A soft bell tone: the fundamental and one inharmonic partial that dies first.
void Bell(Sound& sound, float start, float pitch, float length, float gain) {
    sound.layers.push_back({.wave = Wave::Sine,
                            .start = start,
                            .length = length,
                            .pitch = pitch,
                            .gain = gain,
                            .attack = 0.002f,
                            .decay = length * 0.4f});
    sound.layers.push_back({.wave = Wave::Sine,
                            .start = start,
                            .length = length * 0.5f,
                            .pitch = pitch * 2.76f,
                            .gain = gain * 0.25f,
                            .attack = 0.001f,
                            .decay = length * 0.12f});
}

Sound Click() {
    Sound s{"click", {}, 0.5f, 11};
    s.layers.push_back({.wave = Wave::Sine,
                        .length = 0.045f,
                        .pitch = 1800,
                        .endPitch = 1150,
                        .attack = 0.001f,
                        .decay = 0.012f});
    s.layers.push_back({.wave = Wave::Noise,
                        .length = 0.012f,
                        .gain = 0.3f,
                        .attack = 0.0005f,
                        .decay = 0.003f,
                        .filter = Filter::HighPass,
                        .cutoff = 3500});
    return s;
}

Sound Money() {
    Sound s{"money", {}, 0.45f, 12};
    Bell(s, 0.0f, 1568, 0.12f, 1.0f);   // G6
    Bell(s, 0.055f, 2093, 0.2f, 1.0f);  // C7
    return s;
}

Sound NoMoney() {
    Sound s{"noMoney", {}, 0.28f, 13};
    for (float start : {0.0f, 0.14f}) {
        float length = start == 0 ? 0.11f : 0.16f;
        s.layers.push_back({.wave = Wave::Square,
                            .start = start,
                            .length = length,
                            .pitch = 155,
                            .endPitch = start == 0 ? 140.0f : 118.0f,
                            .attack = 0.004f,
                            .filter = Filter::LowPass,
                            .cutoff = 1400});
        s.layers.push_back({.wave = Wave::Saw,
                            .start = start,
                            .length = length,
                            .pitch = 77,
                            .gain = 0.5f,
                            .attack = 0.004f,
                            .filter = Filter::LowPass,
                            .cutoff = 900});
    }
    return s;
}

Sound Cut() {
    Sound s{"cut", {}, 0.55f, 14};
    s.layers.push_back({.wave = Wave::Noise,
                        .length = 0.12f,
                        .attack = 0.002f,
                        .decay = 0.04f,
                        .filter = Filter::BandPass,
                        .cutoff = 4500,
                        .endCutoff = 1900,
                        .resonance = 1.2f});
    s.layers.push_back({.wave = Wave::Sine,
                        .length = 0.09f,
                        .pitch = 2600,
                        .endPitch = 1700,
                        .gain = 0.3f,
                        .decay = 0.03f});
    s.layers.push_back({.wave = Wave::Triangle,
                        .length = 0.05f,
                        .pitch = 220,
                        .endPitch = 110,
                        .gain = 0.4f,
                        .attack = 0.001f,
                        .decay = 0.015f});
    return s;
}

Sound Chop() {
    Sound s{"chop", {}, 0.6f, 15};
    s.layers.push_back({.wave = Wave::Sine,
                        .length = 0.14f,
                        .pitch = 240,
                        .endPitch = 90,
                        .attack = 0.001f,
                        .decay = 0.045f});
    s.layers.push_back({.wave = Wave::Noise,
                        .length = 0.07f,
                        .gain = 0.7f,
                        .attack = 0.001f,
                        .decay = 0.02f,
                        .filter = Filter::BandPass,
                        .cutoff = 1500,
                        .endCutoff = 600,
                        .resonance = 1.5f});
    s.layers.push_back({.wave = Wave::Triangle,
                        .length = 0.05f,
                        .pitch = 480,
                        .endPitch = 300,
                        .gain = 0.3f,
                        .decay = 0.012f});
    return s;
}

Sound Smash() {
    Sound s{"smash", {}, 0.7f, 16};
    s.layers.push_back({.wave = Wave::Noise,
                        .length = 0.35f,
                        .attack = 0.001f,
                        .decay = 0.09f,
                        .filter = Filter::LowPass,
                        .cutoff = 6000,
                        .endCutoff = 400});
    s.layers.push_back({.wave = Wave::Sine,
                        .length = 0.25f,
                        .pitch = 130,
                        .endPitch = 45,
                        .gain = 0.9f,
                        .attack = 0.001f,
                        .decay = 0.07f});
    // Crackle of falling pieces.
    s.layers.push_back({.wave = Wave::Noise,
                        .start = 0.02f,
                        .length = 0.16f,
                        .gain = 0.45f,
                        .decay = 0.05f,
                        .filter = Filter::HighPass,
                        .cutoff = 3000,
                        .tremolo = 37,
                        .tremoloDepth = 0.85f});
    return s;
}

Sound Pickup() {
    Sound s{"pickup", {}, 0.45f, 17};
    Bell(s, 0.0f, 1319, 0.12f, 0.8f);   // E6
    Bell(s, 0.05f, 1661, 0.14f, 0.9f);  // G#6
    Bell(s, 0.1f, 1976, 0.26f, 1.0f);   // B6
    return s;
}

Sound LastHit() {
    Sound s{"lastHit", {}, 0.85f, 18};
    s.layers.push_back({.wave = Wave::Sine,
                        .length = 0.55f,
                        .pitch = 110,
                        .endPitch = 32,
                        .attack = 0.002f,
                        .decay = 0.16f});
    s.layers.push_back({.wave = Wave::Noise,
                        .length = 0.35f,
                        .gain = 0.8f,
                        .attack = 0.001f,
                        .decay = 0.08f,
                        .filter = Filter::LowPass,
                        .cutoff = 3000,
                        .endCutoff = 200});
    s.layers.push_back({.wave = Wave::Square,
                        .length = 0.3f,
                        .pitch = 55,
                        .endPitch = 30,
                        .gain = 0.4f,
                        .decay = 0.08f,
                        .filter = Filter::LowPass,
                        .cutoff = 400});
    // A short metallic ring on top of the boom.
    Bell(s, 0.0f, 740, 0.25f, 0.18f);
    return s;
}

Sound Fail() {
    Sound s{"fail", {}, 0.75f, 19};
    s.layers.push_back({.wave = Wave::Sine,
                        .length = 0.4f,
                        .pitch = 150,
                        .endPitch = 45,
                        .attack = 0.001f,
                        .decay = 0.12f});
    s.layers.push_back({.wave = Wave::Noise,
                        .length = 0.25f,
                        .gain = 0.7f,
                        .decay = 0.06f,
                        .filter = Filter::LowPass,
                        .cutoff = 900,
                        .endCutoff = 150});
    // The falling "womp" that says the run is over.
    s.layers.push_back({.wave = Wave::Saw,
                        .start = 0.05f,
                        .length = 0.45f,
                        .pitch = 220,
                        .endPitch = 105,
                        .gain = 0.35f,
                        .attack = 0.02f,
                        .decay = 0.2f,
                        .filter = Filter::LowPass,
                        .cutoff = 900,
                        .endCutoff = 300});
    return s;
}

// Played at a pitch of 0.3 to 0.8, so it is made high and short.
Sound Slash() {
    Sound s{"slash", {}, 0.5f, 20};
    s.layers.push_back({.wave = Wave::Noise,
                        .length = 0.2f,
                        .attack = 0.07f,
                        .decay = 0.05f,
                        .filter = Filter::BandPass,
                        .cutoff = 1500,
                        .endCutoff = 3800,
                        .resonance = 1.6f});
    s.layers.push_back({.wave = Wave::Noise,
                        .length = 0.2f,
                        .gain = 0.5f,
                        .attack = 0.06f,
                        .decay = 0.06f,
                        .filter = Filter::BandPass,
                        .cutoff = 700,
                        .endCutoff = 1200,
                        .resonance = 1.0f});
    return s;
}

Sound Confetti() {
    Sound s{"confetti", {}, 0.6f, 21};
    const float pops[] = {0.0f, 0.06f, 0.15f, 0.22f, 0.33f};
    for (int i = 0; i < 5; ++i) {
        float start = pops[i];
        s.layers.push_back({.wave = Wave::Noise,
                            .start = start,
                            .length = 0.04f,
                            .gain = 1.0f - 0.12f * i,
                            .attack = 0.0005f,
                            .decay = 0.01f,
                            .filter = Filter::BandPass,
                            .cutoff = 1300.0f + 300.0f * i,
                            .resonance = 0.9f});
        s.layers.push_back({.wave = Wave::Sine,
                            .start = start,
                            .length = 0.04f,
                            .pitch = 900.0f + 80.0f * i,
                            .endPitch = 380,
                            .gain = 0.5f,
                            .attack = 0.001f,
                            .decay = 0.012f});
    }
    Bell(s, 0.1f, 2637, 0.15f, 0.25f);   // E7 sparkles
    Bell(s, 0.25f, 3136, 0.18f, 0.25f);  // G7
    return s;
}

Sound Carve() {
    Sound s{"carve", {}, 0.5f, 22};
    s.layers.push_back({.wave = Wave::Noise,
                        .length = 0.2f,
                        .attack = 0.01f,
                        .decay = 0.1f,
                        .filter = Filter::BandPass,
                        .cutoff = 2200,
                        .endCutoff = 1600,
                        .resonance = 2.0f,
                        .tremolo = 45,
                        .tremoloDepth = 0.7f});
    s.layers.push_back({.wave = Wave::Saw,
                        .length = 0.18f,
                        .pitch = 180,
                        .endPitch = 150,
                        .gain = 0.3f,
                        .attack = 0.01f,
                        .decay = 0.1f,
                        .filter = Filter::LowPass,
                        .cutoff = 1200,
                        .tremolo = 45,
                        .tremoloDepth = 0.6f});
    return s;
}

Sound Up() {
    Sound s{"up", {}, 0.42f, 23};
    s.layers.push_back({.wave = Wave::Square,
                        .length = 0.45f,
                        .pitch = 330,
                        .endPitch = 1320,
                        .gain = 0.6f,
                        .attack = 0.01f,
                        .duty = 0.3f,
                        .filter = Filter::LowPass,
                        .cutoff = 3500,
                        .vibrato = 14,
                        .vibratoDepth = 0.02f});
    s.layers.push_back({.wave = Wave::Sine,
                        .length = 0.45f,
                        .pitch = 660,
                        .endPitch = 2640,
                        .gain = 0.5f,
                        .attack = 0.01f});
    Bell(s, 0.4f, 2640, 0.22f, 0.35f);  // a ding at the top of the rise
    return s;
}
}  // namespace

Synth::Sound EffectSoundRecipe(EffectSound sound) {
    switch (sound) {
        case EffectSound::Click:
            return Click();
        case EffectSound::Money:
            return Money();
        case EffectSound::NoMoney:
            return NoMoney();
        case EffectSound::Cut:
            return Cut();
        case EffectSound::Chop:
            return Chop();
        case EffectSound::Smash:
            return Smash();
        case EffectSound::Pickup:
            return Pickup();
        case EffectSound::LastHit:
            return LastHit();
        case EffectSound::Fail:
            return Fail();
        case EffectSound::Slash:
            return Slash();
        case EffectSound::Confetti:
            return Confetti();
        case EffectSound::Carve:
            return Carve();
        case EffectSound::Up:
        case EffectSound::Count:
            break;
    }
    return Up();
}

namespace {
constexpr size_t kClipCount = static_cast<size_t>(EffectSound::Count);

const std::array<AudioClipRef, kClipCount>& Clips() {
    static const std::array<AudioClipRef, kClipCount> clips = [] {
        std::array<AudioClipRef, kClipCount> made;
        for (size_t i = 0; i < kClipCount; ++i) {
            auto sound = static_cast<EffectSound>(i);
            made[i] = std::make_shared<AudioClip>();
            made[i]->name = EffectSoundRecipe(sound).name;
            made[i]->sampleRate = Synth::kDefaultSampleRate;
            made[i]->make = [sound](AudioClip& clip) {
                AudioClipRef rendered = Synth::Render(EffectSoundRecipe(sound));
                clip.sampleRate = rendered->sampleRate;
                clip.samples = std::move(rendered->samples);
            };
        }
        return made;
    }();
    return clips;
}
}  // namespace

const AudioClipRef& EffectClip(EffectSound sound) {
    size_t index = static_cast<size_t>(sound);
    return Clips()[index < kClipCount ? index : kClipCount - 1];
}

bool MakeNextEffectClip() {
    for (const AudioClipRef& clip : Clips())
        if (!clip->made()) {
            clip->Make();
            return true;
        }
    return false;
}
