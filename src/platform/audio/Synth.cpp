/*
 * Turns a sound's description into 16-bit samples. Render sizes a float mix to the latest layer
 * end, has RenderLayer add every layer into it, folds the tail back for a loop, and scales the
 * result to the wanted peak in one go. Layers may therefore add up past full scale without
 * clipping. RenderLater puts the same work off until the clip is first made. Nothing is shared
 * between calls, so equal input gives equal samples.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace Synth {
namespace {
constexpr float kTwoPi = 6.28318530718f;
constexpr float kPi = 3.14159265359f;
constexpr int kFilterStep = 32;  // samples between coefficient updates of a sweeping filter

// Its own generator: sounds must never move the game's shared one.
struct Noise {
    uint32_t state;
    // A state of zero would stay zero through the shifts and give a constant, so a zero seed is
    // replaced.
    explicit Noise(uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // The top 24 bits fit a float exactly and map to -1 up to just below 1; 8388608, the
        // middle, gives 0.
        return static_cast<float>(state >> 8) * (2.0f / 16777216.0f) - 1.0f;
    }
};

// State-variable filter in its trapezoidal form: stable at any cutoff, cheap to sweep.
struct SvFilter {
    // ic1 and ic2 carry the signal's history from sample to sample. Set leaves them alone, so the
    // cutoff can move in mid-sound without restarting the filter.
    float a1 = 0, a2 = 0, a3 = 0, k = 1, ic1 = 0, ic2 = 0;
    void Set(float cutoff, float q, float sampleRate) {
        // The tangent below runs to infinity at half the sample rate, so the cutoff stops short of
        // it: at 22050 Hz the limit is 9922.5 Hz.
        cutoff = std::clamp(cutoff, 10.0f, sampleRate * 0.45f);
        float g = std::tan(kPi * cutoff / sampleRate);
        k = 1.0f / std::max(q, 0.05f);
        a1 = 1.0f / (1.0f + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    float Run(Filter type, float v0) {
        float v3 = v0 - ic2;
        float v1 = a1 * ic1 + a2 * v3;
        float v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        switch (type) {
            case Filter::LowPass:
                return v2;
            case Filter::HighPass:
                return v0 - k * v1 - v2;
            case Filter::BandPass:
                return v1;
            case Filter::None:
                break;
        }
        return v0;
    }
};

float Oscillate(Synth::Wave wave, float phase, float duty, Noise& noise) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTwoPi * phase);
        case Wave::Triangle:
            return 1.0f - 4.0f * std::fabs(phase - 0.5f);
        case Wave::Square:
            return phase < duty ? 1.0f : -1.0f;
        case Wave::Saw:
            return 2.0f * phase - 1.0f;
        case Wave::Noise:
            return noise.Next();
    }
    return 0.0f;
}

// Exponential glide from `from` to `to` (no glide when `to` is 0) at `t` in 0..1.
float Sweep(float from, float to, float t) {
    if (to <= 0.0f || from <= 0.0f) return from;
    return from * std::pow(to / from, t);
}

void RenderLayer(const Layer& layer, uint32_t seed, int sampleRate, std::vector<float>& mix) {
    float rate = static_cast<float>(sampleRate);
    int first = static_cast<int>(std::lround(std::max(0.0f, layer.start) * rate));
    int count = static_cast<int>(std::lround(layer.length * rate));
    // Cut to what is left of the mix, since start and length are rounded separately and could
    // reach a sample past its end.
    count = std::min(count, static_cast<int>(mix.size()) - first);
    if (count <= 0 || layer.gain == 0.0f) return;

    // A short fade at the end keeps a held layer from clicking when it stops.
    float release = std::min(0.01f, layer.length * 0.3f);
    float attack = std::max(layer.attack, 0.0f);
    Noise noise(seed);
    SvFilter filter;
    bool sweeping = layer.filter != Filter::None && layer.endCutoff > 0.0f;
    if (layer.filter != Filter::None) filter.Set(layer.cutoff, layer.resonance, rate);

    float phase = 0.0f;
    float glide = layer.pitch;  // the swept pitch, multiplied up or down sample by sample
    // The whole sweep as one factor per sample, which saves a pow in the loop: 1800 to 1200 Hz
    // over 882 samples multiplies by about 0.99954 each time.
    float glideStep = layer.endPitch > 0.0f && layer.pitch > 0.0f
                          ? std::pow(layer.endPitch / layer.pitch, 1.0f / static_cast<float>(count))
                          : 1.0f;
    // In samples: a decay of 0.012 s at 22050 Hz falls to about 37% after 265 samples. A decay of
    // 0 makes fallStep exactly 1, which holds the level.
    float decayRate = layer.decay > 0.0f ? 1.0f / (layer.decay * rate) : 0.0f;
    float fall = 1.0f;  // the decay, multiplied down sample by sample
    float fallStep = std::exp(-decayRate);
    for (int i = 0; i < count; ++i) {
        float t = static_cast<float>(i) / rate;
        float along = static_cast<float>(i) / static_cast<float>(count);

        // Vibrato bends this copy, so the wobble does not build up in the glide.
        float pitch = glide;
        glide *= glideStep;
        if (layer.vibrato > 0.0f)
            pitch *= 1.0f + layer.vibratoDepth * std::sin(kTwoPi * layer.vibrato * t);
        float value = Oscillate(layer.wave, phase, layer.duty, noise);
        phase += pitch / rate;
        // Kept within one period, as the square, triangle and saw shapes expect; it also keeps the
        // float from losing precision in long layers.
        phase -= std::floor(phase);

        if (layer.filter != Filter::None) {
            // Setting the filter costs a tangent and a pow, so a sweep moves in small steps of
            // kFilterStep samples.
            if (sweeping && i % kFilterStep == 0)
                filter.Set(Sweep(layer.cutoff, layer.endCutoff, along), layer.resonance, rate);
            value = filter.Run(layer.filter, value);
        }

        float envelope;
        if (t < attack) {
            envelope = t / attack;
        } else {
            envelope = fall;
            // Falls only once the attack is over, so the decay starts from full level however long
            // the rise took.
            fall *= fallStep;
        }
        float left = layer.length - t;
        if (left < release) envelope *= std::max(0.0f, left / release);
        if (layer.tremolo > 0.0f)
            envelope *=
                1.0f - layer.tremoloDepth * (0.5f + 0.5f * std::sin(kTwoPi * layer.tremolo * t));

        mix[static_cast<size_t>(first) + static_cast<size_t>(i)] += value * envelope * layer.gain;
    }
}
}  // namespace

AudioClipRef Render(const Sound& sound, int sampleRate) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = sound.name;
    clip->sampleRate = sampleRate > 0 ? sampleRate : kDefaultSampleRate;
    float end = 0.0f;
    for (const Layer& layer : sound.layers)
        if (layer.length > 0.0f) end = std::max(end, std::max(0.0f, layer.start) + layer.length);
    if (end <= 0.0f) return clip;

    size_t loop = static_cast<size_t>(std::lround(std::max(0.0f, sound.loop) * clip->sampleRate));
    size_t count = static_cast<size_t>(std::ceil(end * clip->sampleRate));
    // At least as long as the loop: layers that end early leave silence up to the repeat.
    std::vector<float> mix(std::max(count, loop), 0.0f);
    uint32_t seed = sound.seed;
    for (const Layer& layer : sound.layers) {
        RenderLayer(layer, seed, clip->sampleRate, mix);
        // Moves on for silent layers too, so a layer's noise depends on its place in the list and
        // the sound's seed, not on the settings of the layers before it.
        seed = seed * 1664525u + 1013904223u;
    }
    if (loop > 0) {
        // With a loop of 100 and 250 samples mixed, samples 100 and 200 both land on 0. The target
        // is always below loop, so nothing already folded is read again.
        for (size_t i = loop; i < mix.size(); ++i) mix[i % loop] += mix[i];
        mix.resize(loop);
    }

    float loudest = 0.0f;
    for (float v : mix) loudest = std::max(loudest, std::fabs(v));
    // Silence returns here with no samples, as the scale below would divide by zero.
    if (loudest <= 0.0f) return clip;
    // With a peak of 0.8 the loudest sample comes out at 26214. Quiet mixes are raised as well as
    // loud ones lowered.
    float scale = std::clamp(sound.peak, 0.0f, 1.0f) * 32767.0f / loudest;
    clip->samples.resize(mix.size());
    for (size_t i = 0; i < mix.size(); ++i)
        clip->samples[i] = static_cast<short>(std::lround(mix[i] * scale));
    return clip;
}

AudioClipRef RenderLater(Sound sound, int sampleRate) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = sound.name;
    clip->sampleRate = sampleRate > 0 ? sampleRate : kDefaultSampleRate;
    // The closure owns its copy of the sound, so the caller's may go. The samples are moved into
    // the clip that callers already hold.
    clip->make = [sound = std::move(sound)](AudioClip& made) {
        AudioClipRef rendered = Render(sound, made.sampleRate);
        made.samples = std::move(rendered->samples);
    };
    return clip;
}
}  // namespace Synth
