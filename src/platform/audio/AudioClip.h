#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Mono 16-bit samples. A synthesised clip may be made on first play instead of at start-up:
// `make` fills the samples then and is dropped.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<short> samples;
    std::function<void(AudioClip&)> make;

    float length() const { return samples.empty() ? 0.0f : float(samples.size()) / sampleRate; }
    bool made() const { return !make; }
    void Make() {
        if (!make) return;
        auto run = std::move(make);
        make = nullptr;
        run(*this);
    }
};
using AudioClipRef = std::shared_ptr<AudioClip>;
