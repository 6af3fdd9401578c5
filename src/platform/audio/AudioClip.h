#pragma once
#include <memory>
#include <string>
#include <vector>

// Mono 16-bit samples, synthesised at start-up.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<short> samples;
    float length() const { return samples.empty() ? 0.0f : float(samples.size()) / sampleRate; }
};
using AudioClipRef = std::shared_ptr<AudioClip>;
