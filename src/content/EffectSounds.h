#pragma once
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Synth.h"

// The game's thirteen sounds, as synthesiser recipes. No audio files: every clip is made from
// these, on its first play or ahead of it (MakeNextEffectClip), never while the game starts.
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

// Every clip, shared by every scene; its samples are rendered once per process, when first
// played or made ahead.
const AudioClipRef& EffectClip(EffectSound sound);

// Renders the next clip not made yet, so that none is made in the middle of a run; false once
// all are.
bool MakeNextEffectClip();
