#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/audio/Synth.h"

// The two music loops, as synthesiser recipes written out by a few lines of code from four
// chords each: no audio files, and little code in the web build.
enum class MusicMood { Menu, Run, Count };

Synth::Sound MusicRecipe(MusicMood mood);
int MusicSampleRate(MusicMood mood);

// Each loop's clip, shared by every scene; rendered once per process, by MakeNextMusicClip.
const AudioClipRef& MusicClip(MusicMood mood);

// Renders the next loop not made yet; false once both are.
bool MakeNextMusicClip();
