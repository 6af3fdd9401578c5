#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

// A tiny synthesiser for sound effects. A sound is a list of layers, each an oscillator or
// noise with its own start, length, pitch sweep, envelope and filter; the layers are mixed into
// one mono clip and scaled to the sound's peak.
//
//   Synth::Sound click{"click", {{.wave = Synth::Wave::Sine, .length = 0.04f, .pitch = 1800,
//                                 .endPitch = 1200, .decay = 0.012f}}};
//   AudioClipRef clip = Synth::Render(click);
namespace Synth {
enum class Wave { Sine, Triangle, Square, Saw, Noise };
enum class Filter { None, LowPass, HighPass, BandPass };

struct Layer {
    Wave wave = Wave::Sine;
    float start = 0.0f;     // seconds into the sound
    float length = 0.1f;    // seconds
    float pitch = 440.0f;   // Hz at the start (ignored by noise)
    float endPitch = 0.0f;  // Hz at the end, reached on an exponential sweep; 0: no sweep
    float gain = 1.0f;
    float attack = 0.002f;  // seconds of linear rise
    float decay = 0.0f;     // time constant of the exponential fall after the attack; 0: hold
    float duty = 0.5f;      // share of the period a square wave is high
    Filter filter = Filter::None;
    float cutoff = 1000.0f;     // Hz (the centre for a band pass)
    float endCutoff = 0.0f;     // Hz at the end, exponential sweep; 0: no sweep
    float resonance = 0.7f;     // the filter's Q
    float tremolo = 0.0f;       // Hz of amplitude wobble; 0: none
    float tremoloDepth = 0.0f;  // 0..1
    float vibrato = 0.0f;       // Hz of pitch wobble; 0: none
    float vibratoDepth = 0.0f;  // as a fraction of the pitch
};

struct Sound {
    std::string name;
    std::vector<Layer> layers;
    float peak = 0.8f;  // the loudest sample as a fraction of full scale
    uint32_t seed = 1;  // for the noise, so that a sound always comes out the same
    // Seconds; above 0 the clip is exactly this long and what rings past its end is folded
    // back onto its start, so that it repeats without a seam.
    float loop = 0.0f;
};

constexpr int kDefaultSampleRate = 22050;

// An empty clip (with the name) when the sound has no audible layer.
AudioClipRef Render(const Sound& sound, int sampleRate = kDefaultSampleRate);
// A clip with the sound's name whose samples are rendered at its first Make (see AudioClip).
AudioClipRef RenderLater(Sound sound, int sampleRate = kDefaultSampleRate);
}  // namespace Synth
