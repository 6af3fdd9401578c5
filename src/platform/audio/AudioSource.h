#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"

// Plays a clip through the audio backend (silent headless, where plays are only counted).
class AudioSource : public Component {
public:
    SABRE_COMPONENT(AudioSource, Component);
    AudioClipRef clip;
    float pitch = 1.0f;
    float volume = 1.0f;

    void Play();
    int playCount() const { return plays_; }

private:
    int plays_ = 0;
};

// What the backends implement (openal/, web/, and headless/ for tests); none by default.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void Play(const AudioClip& clip, float pitch, float volume) = 0;
    // The one looping voice, for music: plays `clip` over and over at `volume`. A clip other than
    // the one looping starts from its beginning; the same clip only changes volume; null stops
    // it. Called every frame, with fades in small steps; an output skips a call that changes
    // nothing.
    virtual void Loop(const AudioClip* clip, float volume) = 0;

    static AudioOutput* current();
    static void setCurrent(AudioOutput* output);
};
