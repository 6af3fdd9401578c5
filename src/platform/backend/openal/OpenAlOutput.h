#pragma once
#include <memory>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipBuffers.h"

// Plays clips through OpenAL: each clip is uploaded to a buffer once, and each play takes a free
// voice from a small pool (the oldest one when all are busy); music loops on a voice of its own.
// With no audio device the game runs silent: Open fails with one log line and nothing is installed.
class OpenAlOutput : public AudioOutput {
public:
    OpenAlOutput();
    ~OpenAlOutput() override;
    bool Open();
    bool open() const { return context_ != nullptr; }
    void Play(const AudioClip& clip, float pitch, float volume) override;
    void Loop(const AudioClip* clip, float volume) override;
    // Plays so far, for tests and the log.
    int plays() const { return plays_; }

private:
    unsigned BufferFor(const AudioClip& clip);

    void* device_ = nullptr;
    void* context_ = nullptr;
    std::vector<unsigned> voices_;
    unsigned loopVoice_ = 0;  // its own source, outside the pool, so effects never take it
    unsigned loopBuffer_ = 0;
    float loopVolume_ = -1.0f;
    size_t nextVoice_ = 0;
    ClipBuffers<unsigned> buffers_;
    int plays_ = 0;
};
