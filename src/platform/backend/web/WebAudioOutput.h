#pragma once
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipBuffers.h"

// Plays clips through the page's Web Audio context: each clip becomes an audio buffer once, and
// each play takes a free voice of a small pool (the oldest one when all are busy); music loops on a
// voice of its own. Far smaller than Emscripten's OpenAL in JavaScript, and the same voices as the
// desktop's OpenAL output. With no Web Audio the game runs silent: Open fails with one log line.
class WebAudioOutput : public AudioOutput {
public:
    bool Open();
    void Play(const AudioClip& clip, float pitch, float volume) override;
    void Loop(const AudioClip* clip, float volume) override;

private:
    int BufferFor(const AudioClip& clip);

    bool open_ = false;
    int nextVoice_ = 0;
    int loopBuffer_ = 0;
    float loopVolume_ = -1.0f;
    ClipBuffers<int> buffers_;
};
