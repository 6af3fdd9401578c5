#include "platform/audio/AudioSource.h"

namespace {
AudioOutput* output = nullptr;
}

AudioOutput* AudioOutput::current() { return output; }
void AudioOutput::setCurrent(AudioOutput* o) { output = o; }

void AudioSource::Play() {
    ++plays_;
    if (clip && output) output->Play(*clip, pitch, volume);
}
