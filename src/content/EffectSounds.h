#pragma once
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Synth.h"

// The game's thirteen sounds, as synthesiser recipes. No audio files: every clip is made at
// start-up from these.
enum class EffectSound {
    Click,
    Money,
    NoMoney,
    Cut,
    Chop,
    Smash,
    Pickup,
    LastHit,
    Fail,
    Slash,
    Confetti,
    Carve,
    Up,
    Count
};

Synth::Sound EffectSoundRecipe(EffectSound sound);

// Every clip, rendered once per process on first use and shared by every scene after that.
const AudioClipRef& EffectClip(EffectSound sound);
