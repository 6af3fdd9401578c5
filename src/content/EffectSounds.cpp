/*
 * Describes the game's effects as compile-time tables of synth layers and renders them into audio
 * clips on demand. The recipe table ties each layer table to a name, a peak and a seed, indexed by
 * EffectSound, and EffectSoundRecipe packs one entry for the synth. The clips are created together
 * on first use, but their samples come from a callback that renders the recipe when the clip is
 * made. MakeNextEffectClip makes one pending clip per call, so a caller can spread that work out.
 */
#include "content/EffectSounds.h"

#include <array>
#include <iterator>

namespace {
using Synth::Filter;
using Synth::Layer;
using Synth::Wave;

// A soft bell tone is two layers: the fundamental and one inharmonic partial that dies first.
constexpr Layer BellTone(float start, float pitch, float length, float gain) {
    // Designated initializers must follow the order in which Layer declares its fields; fields
    // left out keep Layer's defaults. The decay scales with the length: 0.2 s gives 0.08 s.
    return {.wave = Wave::Sine,
            .start = start,
            .length = length,
            .pitch = pitch,
            .gain = gain,
            .attack = 0.002f,
            .decay = length * 0.4f};
}

// Takes the same arguments as its BellTone and derives the rest: a pitch of 1568 and a length of
// 0.12 become about 4328 and 0.06, at a quarter of the gain. The decay is 0.12 of the full length
// against the tone's 0.4, so the partial fades first.
constexpr Layer BellPartial(float start, float pitch, float length, float gain) {
    return {.wave = Wave::Sine,
            .start = start,
            .length = length * 0.5f,
            .pitch = pitch * 2.76f,
            .gain = gain * 0.25f,
            .attack = 0.001f,
            .decay = length * 0.12f};
}

// The noise gives only the attack: it is over after 12 ms, while the falling sine runs for 45 ms.
constexpr Layer kClick[] = {
    {.wave = Wave::Sine,
     .length = 0.045f,
     .pitch = 1800,
     .endPitch = 1150,
     .attack = 0.001f,
     .decay = 0.012f},
    {.wave = Wave::Noise,
     .length = 0.012f,
     .gain = 0.3f,
     .attack = 0.0005f,
     .decay = 0.003f,
     .filter = Filter::HighPass,
     .cutoff = 3500},
};

// The second bell starts at 0.055 s while the first runs until 0.12 s, so the two notes overlap
// and the sound ends at 0.255 s.
constexpr Layer kMoney[] = {
    BellTone(0.0f, 1568, 0.12f, 1.0f),  // G6
    BellPartial(0.0f, 1568, 0.12f, 1.0f),
    BellTone(0.055f, 2093, 0.2f, 1.0f),  // C7
    BellPartial(0.055f, 2093, 0.2f, 1.0f),
};

// Two low buzzes, the second longer and falling further.
constexpr Layer NoMoneyBuzz(float start, float length, float endPitch) {
    return {.wave = Wave::Square,
            .start = start,
            .length = length,
            .pitch = 155,
            .endPitch = endPitch,
            .attack = 0.004f,
            .filter = Filter::LowPass,
            .cutoff = 1400};
}

// Lies about an octave under the buzz (77 against 155). Give it the buzz's start and length, or
// the two no longer sound as one.
constexpr Layer NoMoneyUnder(float start, float length) {
    return {.wave = Wave::Saw,
            .start = start,
            .length = length,
            .pitch = 77,
            .gain = 0.5f,
            .attack = 0.004f,
            .filter = Filter::LowPass,
            .cutoff = 900};
}

// The first pair ends at 0.11 s and the second starts at 0.14 s; that 30 ms gap is what separates
// the two buzzes.
constexpr Layer kNoMoney[] = {
    NoMoneyBuzz(0.0f, 0.11f, 140.0f),
    NoMoneyUnder(0.0f, 0.11f),
    NoMoneyBuzz(0.14f, 0.16f, 118.0f),
    NoMoneyUnder(0.14f, 0.16f),
};

constexpr Layer kCut[] = {
    {.wave = Wave::Noise,
     .length = 0.12f,
     .attack = 0.002f,
     .decay = 0.04f,
     .filter = Filter::BandPass,
     .cutoff = 4500,
     .endCutoff = 1900,
     .resonance = 1.2f},
    {.wave = Wave::Sine,
     .length = 0.09f,
     .pitch = 2600,
     .endPitch = 1700,
     .gain = 0.3f,
     .decay = 0.03f},
    {.wave = Wave::Triangle,
     .length = 0.05f,
     .pitch = 220,
     .endPitch = 110,
     .gain = 0.4f,
     .attack = 0.001f,
     .decay = 0.015f},
};

// Duller than kCut: its noise band slides from 1500 to 600 where kCut's goes from 4500 to 1900,
// and a falling low sine has the most gain.
constexpr Layer kChop[] = {
    {.wave = Wave::Sine,
     .length = 0.14f,
     .pitch = 240,
     .endPitch = 90,
     .attack = 0.001f,
     .decay = 0.045f},
    {.wave = Wave::Noise,
     .length = 0.07f,
     .gain = 0.7f,
     .attack = 0.001f,
     .decay = 0.02f,
     .filter = Filter::BandPass,
     .cutoff = 1500,
     .endCutoff = 600,
     .resonance = 1.5f},
    {.wave = Wave::Triangle,
     .length = 0.05f,
     .pitch = 480,
     .endPitch = 300,
     .gain = 0.3f,
     .decay = 0.012f},
};

constexpr Layer kSmash[] = {
    {.wave = Wave::Noise,
     .length = 0.35f,
     .attack = 0.001f,
     .decay = 0.09f,
     .filter = Filter::LowPass,
     .cutoff = 6000,
     .endCutoff = 400},
    {.wave = Wave::Sine,
     .length = 0.25f,
     .pitch = 130,
     .endPitch = 45,
     .gain = 0.9f,
     .attack = 0.001f,
     .decay = 0.07f},
    // Crackle of falling pieces.
    {.wave = Wave::Noise,
     .start = 0.02f,
     .length = 0.16f,
     .gain = 0.45f,
     .decay = 0.05f,
     .filter = Filter::HighPass,
     .cutoff = 3000,
     .tremolo = 37,
     .tremoloDepth = 0.85f},
};

// Three rising bells 50 ms apart, each louder than the one before (0.8, 0.9, 1.0) and each
// starting before the last has ended.
constexpr Layer kPickup[] = {
    BellTone(0.0f, 1319, 0.12f, 0.8f),                                          // E6
    BellPartial(0.0f, 1319, 0.12f, 0.8f),  BellTone(0.05f, 1661, 0.14f, 0.9f),  // G#6
    BellPartial(0.05f, 1661, 0.14f, 0.9f), BellTone(0.1f, 1976, 0.26f, 1.0f),   // B6
    BellPartial(0.1f, 1976, 0.26f, 1.0f),
};

constexpr Layer kLastHit[] = {
    {.wave = Wave::Sine,
     .length = 0.55f,
     .pitch = 110,
     .endPitch = 32,
     .attack = 0.002f,
     .decay = 0.16f},
    {.wave = Wave::Noise,
     .length = 0.35f,
     .gain = 0.8f,
     .attack = 0.001f,
     .decay = 0.08f,
     .filter = Filter::LowPass,
     .cutoff = 3000,
     .endCutoff = 200},
    {.wave = Wave::Square,
     .length = 0.3f,
     .pitch = 55,
     .endPitch = 30,
     .gain = 0.4f,
     .decay = 0.08f,
     .filter = Filter::LowPass,
     .cutoff = 400},
    // A short metallic ring on top of the boom.
    BellTone(0.0f, 740, 0.25f, 0.18f),
    BellPartial(0.0f, 740, 0.25f, 0.18f),
};

// The thud ends at 0.4 s, but the late saw layer runs from 0.05 to 0.5 s, so it is the last thing
// heard.
constexpr Layer kFail[] = {
    {.wave = Wave::Sine,
     .length = 0.4f,
     .pitch = 150,
     .endPitch = 45,
     .attack = 0.001f,
     .decay = 0.12f},
    {.wave = Wave::Noise,
     .length = 0.25f,
     .gain = 0.7f,
     .decay = 0.06f,
     .filter = Filter::LowPass,
     .cutoff = 900,
     .endCutoff = 150},
    // The falling "womp" that says the run is over.
    {.wave = Wave::Saw,
     .start = 0.05f,
     .length = 0.45f,
     .pitch = 220,
     .endPitch = 105,
     .gain = 0.35f,
     .attack = 0.02f,
     .decay = 0.2f,
     .filter = Filter::LowPass,
     .cutoff = 900,
     .endCutoff = 300},
};

// Played at a pitch of 0.3 to 0.8, so it is made high and short.
constexpr Layer kSlash[] = {
    {.wave = Wave::Noise,
     .length = 0.2f,
     .attack = 0.07f,
     .decay = 0.05f,
     .filter = Filter::BandPass,
     .cutoff = 1500,
     .endCutoff = 3800,
     .resonance = 1.6f},
    {.wave = Wave::Noise,
     .length = 0.2f,
     .gain = 0.5f,
     .attack = 0.06f,
     .decay = 0.06f,
     .filter = Filter::BandPass,
     .cutoff = 700,
     .endCutoff = 1200,
     .resonance = 1.0f},
};

// Pop i of five: a burst of noise with a short ping, each a little quieter and higher.
constexpr float kPops[] = {0.0f, 0.06f, 0.15f, 0.22f, 0.33f};

// Valid for i from 0 to 4, the entries of kPops; a larger i in a constexpr table does not compile.
// Over that range the gain falls from 1.0 to 0.52 and the cutoff rises from 1300 to 2500.
constexpr Layer Pop(int i) {
    return {.wave = Wave::Noise,
            .start = kPops[i],
            .length = 0.04f,
            .gain = 1.0f - 0.12f * i,
            .attack = 0.0005f,
            .decay = 0.01f,
            .filter = Filter::BandPass,
            .cutoff = 1300.0f + 300.0f * i,
            .resonance = 0.9f};
}

// Shares its start with Pop(i) through kPops, so moving an entry there moves both. The pitch
// starts at 900 to 1220, depending on i, and falls to 380 in each ping.
constexpr Layer Ping(int i) {
    return {.wave = Wave::Sine,
            .start = kPops[i],
            .length = 0.04f,
            .pitch = 900.0f + 80.0f * i,
            .endPitch = 380,
            .gain = 0.5f,
            .attack = 0.001f,
            .decay = 0.012f};
}

constexpr Layer kConfetti[] = {
    Pop(0),
    Ping(0),
    Pop(1),
    Ping(1),
    Pop(2),
    Ping(2),
    Pop(3),
    Ping(3),
    Pop(4),
    Ping(4),
    BellTone(0.1f, 2637, 0.15f, 0.25f),  // E7 sparkles
    BellPartial(0.1f, 2637, 0.15f, 0.25f),
    BellTone(0.25f, 3136, 0.18f, 0.25f),  // G7
    BellPartial(0.25f, 3136, 0.18f, 0.25f),
};

// Both layers have the same tremolo of 45, so the noise and the saw pulse together; change the two
// values as a pair.
constexpr Layer kCarve[] = {
    {.wave = Wave::Noise,
     .length = 0.2f,
     .attack = 0.01f,
     .decay = 0.1f,
     .filter = Filter::BandPass,
     .cutoff = 2200,
     .endCutoff = 1600,
     .resonance = 2.0f,
     .tremolo = 45,
     .tremoloDepth = 0.7f},
    {.wave = Wave::Saw,
     .length = 0.18f,
     .pitch = 180,
     .endPitch = 150,
     .gain = 0.3f,
     .attack = 0.01f,
     .decay = 0.1f,
     .filter = Filter::LowPass,
     .cutoff = 1200,
     .tremolo = 45,
     .tremoloDepth = 0.6f},
};

// Both sweeps climb two octaves, 330 to 1320 and 660 to 2640, so they start and end an octave
// apart. The bell repeats the sine's final 2640 and enters at 0.4 s, just before the sweeps stop
// at 0.45 s.
constexpr Layer kUp[] = {
    {.wave = Wave::Square,
     .length = 0.45f,
     .pitch = 330,
     .endPitch = 1320,
     .gain = 0.6f,
     .attack = 0.01f,
     .duty = 0.3f,
     .filter = Filter::LowPass,
     .cutoff = 3500,
     .vibrato = 14,
     .vibratoDepth = 0.02f},
    {.wave = Wave::Sine,
     .length = 0.45f,
     .pitch = 660,
     .endPitch = 2640,
     .gain = 0.5f,
     .attack = 0.01f},
    BellTone(0.4f, 2640, 0.22f, 0.35f),  // a ding at the top of the rise
    BellPartial(0.4f, 2640, 0.22f, 0.35f),
};

// Does not own its layers: the pointer refers to one of the constexpr tables above, which last as
// long as the program.
struct Recipe {
    const char* name;
    float peak;
    uint32_t seed;
    const Layer* layers;
    size_t count;
};

// N is deduced from the array, so the count follows when a layer is added or removed: kClick gives
// 2, kConfetti 14.
template <size_t N>
constexpr Recipe Make(const char* name, float peak, uint32_t seed, const Layer (&layers)[N]) {
    return {name, peak, seed, layers, N};
}

// In the order of EffectSound.
constexpr Recipe kRecipes[] = {
    Make("click", 0.5f, 11, kClick),
    Make("money", 0.45f, 12, kMoney),
    Make("noMoney", 0.28f, 13, kNoMoney),
    Make("cut", 0.55f, 14, kCut),
    Make("chop", 0.6f, 15, kChop),
    Make("smash", 0.7f, 16, kSmash),
    Make("pickup", 0.45f, 17, kPickup),
    Make("lastHit", 0.85f, 18, kLastHit),
    Make("fail", 0.75f, 19, kFail),
    Make("slash", 0.5f, 20, kSlash),
    Make("confetti", 0.6f, 21, kConfetti),
    Make("carve", 0.5f, 22, kCarve),
    Make("up", 0.42f, 23, kUp),
};
// Catches a missing or extra recipe, but not two in the wrong order; those would compile and play
// each other's sound.
static_assert(std::size(kRecipes) == static_cast<size_t>(EffectSound::Count));
}  // namespace

Synth::Sound EffectSoundRecipe(EffectSound sound) {
    // Anything past the last sound is the last.
    size_t index = static_cast<size_t>(sound);
    // A negative value converts to a huge size_t, so it also ends up at the last recipe.
    const Recipe& r = kRecipes[index < std::size(kRecipes) ? index : std::size(kRecipes) - 1];
    return {r.name, {r.layers, r.layers + r.count}, r.peak, r.seed};
}

namespace {
constexpr size_t kClipCount = static_cast<size_t>(EffectSound::Count);

const std::array<AudioClipRef, kClipCount>& Clips() {
    // Built once, on the first call, and the initialisation of a local static is thread-safe.
    // Callers share these clips, so samples made for one are there for the others. Nothing is
    // rendered here.
    static const std::array<AudioClipRef, kClipCount> clips = [] {
        std::array<AudioClipRef, kClipCount> made;
        for (size_t i = 0; i < kClipCount; ++i) {
            auto sound = static_cast<EffectSound>(i);
            made[i] = std::make_shared<AudioClip>();
            made[i]->name = EffectSoundRecipe(sound).name;
            made[i]->sampleRate = Synth::kDefaultSampleRate;
            // Captures the enum value by copy, because the loop variable is gone by the time the
            // callback runs.
            made[i]->make = [sound](AudioClip& clip) {
                AudioClipRef rendered = Synth::Render(EffectSoundRecipe(sound));
                // The rate is taken from the rendered clip together with its samples, so the two
                // agree whatever rate was set beforehand.
                clip.sampleRate = rendered->sampleRate;
                clip.samples = std::move(rendered->samples);
            };
        }
        return made;
    }();
    return clips;
}
}  // namespace

// The reference stays valid, as it points into the static array. The clip may still be without
// samples.
const AudioClipRef& EffectClip(EffectSound sound) {
    size_t index = static_cast<size_t>(sound);
    return Clips()[index < kClipCount ? index : kClipCount - 1];
}

// Scans from the start on each call and makes at most one clip. True means that one was made and
// more may be waiting; false means that none was left. With all 13 pending, 13 calls return true
// and the next one false. This relies on made() turning true after Make(); otherwise the same clip
// would be picked again.
bool MakeNextEffectClip() {
    for (const AudioClipRef& clip : Clips())
        if (!clip->made()) {
            clip->Make();
            return true;
        }
    return false;
}
