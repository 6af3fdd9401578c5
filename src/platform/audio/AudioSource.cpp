#include "platform/audio/AudioSource.h"

namespace {
AudioOutput* output = nullptr;
}

AudioOutput* AudioOutput::current() { return output; }
void AudioOutput::setCurrent(AudioOutput* o) { output = o; }

void AudioSource::Play() {
    ++plays_;
    // With no output (headless) the clip is never made.
    if (!clip || !output) return;
    clip->Make();
    output->Play(*clip, pitch, volume);
}
