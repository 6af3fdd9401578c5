#pragma once
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"

// A silent output that keeps what reached it, so that a test sees what would be heard: the
// sounds' names and every change of the music loop (its clip's name, empty when stopped, and its
// volume).
class HeadlessAudio : public AudioOutput {
public:
    struct LoopChange {
        std::string clip;
        float volume;
    };
    std::vector<std::string> played;
    std::vector<LoopChange> loops;

    void Play(const AudioClip& clip, float, float) override { played.push_back(clip.name); }
    void Loop(const AudioClip* clip, float volume) override {
        LoopChange change{clip ? clip->name : std::string(), clip ? volume : 0.0f};
        if (loops.empty() || loops.back().clip != change.clip ||
            loops.back().volume != change.volume)
            loops.push_back(change);
    }
    // The loop's clip now; empty when none plays.
    std::string loop() const { return loops.empty() ? std::string() : loops.back().clip; }
    float loopVolume() const { return loops.empty() ? 0.0f : loops.back().volume; }
};
