/*
 * Plays effects on a pool of OpenAL sources and music on one separate source, both drawing on
 * buffers uploaded at a clip's first use. Open must succeed before anything sounds: until then
 * context_ is null, the pool is empty and loopVoice_ is 0, so Play and Loop return early. Loop may
 * be called every frame, as it touches OpenAL only when the clip or volume changes.
 */
#include "platform/backend/openal/OpenAlOutput.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <unistd.h>
#endif

#include "platform/log/Log.h"

namespace {
constexpr int kVoices = 16;

// The sound libraries below OpenAL report every backend they fail to open on standard error;
// a machine without sound gets our one line instead.
class QuietStderr {
public:
    // Descriptor 2 belongs to the whole process, so anything other threads write to it meanwhile
    // is lost too. It is redirected only if the copy in saved_ succeeded, as it could not be
    // restored otherwise.
    QuietStderr() {
#ifndef __EMSCRIPTEN__
        saved_ = dup(2);
        int null = open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) dup2(null, 2);
        if (null >= 0) close(null);
#endif
    }
    ~QuietStderr() {
#ifndef __EMSCRIPTEN__
        if (saved_ >= 0) {
            dup2(saved_, 2);
            close(saved_);
        }
#endif
    }

private:
    [[maybe_unused]] int saved_ = -1;
};
}  // namespace

OpenAlOutput::OpenAlOutput() = default;

// The order matters: OpenAL will not delete a buffer still attached to a source, so the sources go
// first, then the buffers, and the context and device last. The context is made non-current before
// it is destroyed.
OpenAlOutput::~OpenAlOutput() {
    if (!context_) return;
    if (!voices_.empty()) {
        for (unsigned v : voices_) alSourceStop(v);
        alDeleteSources(static_cast<ALsizei>(voices_.size()), voices_.data());
    }
    if (loopVoice_) {
        alSourceStop(loopVoice_);
        alDeleteSources(1, &loopVoice_);
    }
    buffers_.ForEach([](unsigned buffer) {
        if (buffer) alDeleteBuffers(1, &buffer);
    });
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
}

bool OpenAlOutput::Open() {
    ALCdevice* device;
    {
        // The inner scope puts standard error back before anything is logged below.
        QuietStderr quiet;
        device = alcOpenDevice(nullptr);
    }
    if (!device) {
        Log::Info("No audio device: the game runs silent");
        return false;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        Log::Info("No audio context: the game runs silent");
        return false;
    }
    device_ = device;
    context_ = context;
    voices_.resize(kVoices);
    alGenSources(kVoices, voices_.data());
    // Failing to get sources does not fail Open: an empty pool silences effects only, and a zero
    // loopVoice_ silences music only.
    if (alGetError() != AL_NO_ERROR) voices_.clear();
    alGenSources(1, &loopVoice_);
    if (alGetError() != AL_NO_ERROR) loopVoice_ = 0;
    return true;
}

unsigned OpenAlOutput::BufferFor(const AudioClip& clip) {
    if (const unsigned* uploaded = buffers_.Find(clip)) return *uploaded;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, clip.samples.data(),
                 static_cast<ALsizei>(clip.samples.size() * sizeof(short)), clip.sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        Log::Warning("Sound '" + clip.name + "' cannot be loaded");
        alDeleteBuffers(1, &buffer);
        buffer = 0;
    }
    // A failure is stored as 0 too, so a bad clip warns once and is not uploaded again at each
    // play.
    buffers_.Store(clip, buffer);
    return buffer;
}

void OpenAlOutput::Play(const AudioClip& clip, float pitch, float volume) {
    if (!context_ || voices_.empty() || clip.samples.empty()) return;
    ALuint buffer = BufferFor(clip);
    if (!buffer) return;
    // A free voice if there is one, else the one started longest ago.
    ALuint voice = 0;
    for (size_t i = 0; i < voices_.size() && !voice; ++i) {
        ALint state;
        alGetSourcei(voices_[i], AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING) voice = voices_[i];
    }
    if (!voice) {
        // nextVoice_ moves only when a busy voice is taken, and wraps: with 16 voices, 15 is
        // followed by 0.
        voice = voices_[nextVoice_];
        nextVoice_ = (nextVoice_ + 1) % voices_.size();
        // OpenAL refuses a new buffer on a playing source, so the voice is stopped first.
        alSourceStop(voice);
    }
    alSourcei(voice, AL_BUFFER, static_cast<ALint>(buffer));
    // OpenAL accepts only a positive pitch, so the lower bound stays above zero.
    alSourcef(voice, AL_PITCH, std::clamp(pitch, 0.05f, 8.0f));
    alSourcef(voice, AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
    alSourcePlay(voice);
    ++plays_;
}

void OpenAlOutput::Loop(const AudioClip* clip, float volume) {
    if (!loopVoice_) return;
    ALuint buffer = clip && !clip->samples.empty() ? BufferFor(*clip) : 0;
    volume = std::clamp(volume, 0.0f, 1.0f);
    // The buffer id stands for the clip: asking for the same music again does not restart it,
    // while a null or empty clip gives 0 and stops it.
    if (buffer != loopBuffer_) {
        alSourceStop(loopVoice_);
        alSourcei(loopVoice_, AL_BUFFER, 0);
        loopBuffer_ = buffer;
        // -1 lies outside the clamped range 0 to 1, so it never equals a requested volume.
        loopVolume_ = -1.0f;
        if (!buffer) return;
        alSourcei(loopVoice_, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcei(loopVoice_, AL_LOOPING, AL_TRUE);
        alSourcef(loopVoice_, AL_GAIN, volume);
        alSourcePlay(loopVoice_);
        loopVolume_ = volume;
    }
    // Fades come in as small steps, one a frame.
    if (buffer && volume != loopVolume_) {
        alSourcef(loopVoice_, AL_GAIN, volume);
        loopVolume_ = volume;
    }
}
