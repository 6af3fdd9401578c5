// The OpenAL sound output against OpenAL Soft's wave-file driver: what the game plays ends up
// in a file that the test measures. Built into sabre-desktop-tests (apps/desktop); empty inside
// the unit-test binary, which links no sound library.
#ifdef SABRE_DESKTOP_TESTS
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/TempFolder.h"
#include "platform/backend/openal/OpenAlOutput.h"
#include "platform/log/Log.h"

namespace {
struct Wave {
    int rate = 0, channels = 0, bits = 0;
    bool isFloat = false;
    std::vector<float> mono;  // first channel
};

Wave ReadWave(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Wave w;
    auto u16 = [&](size_t at) {
        return uint16_t(uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8);
    };
    auto u32 = [&](size_t at) { return uint32_t(u16(at)) | uint32_t(u16(at + 2)) << 16; };
    for (size_t at = 12; at + 8 <= bytes.size();) {
        std::string id(&bytes[at], 4);
        // The driver leaves the sizes unset until it closes; a data chunk runs to the end anyway.
        size_t size = std::min<size_t>(u32(at + 4), bytes.size() - at - 8);
        if (id == "fmt ") {
            uint16_t tag = u16(at + 8);
            if (tag == 0xFFFE && size >= 26) tag = u16(at + 8 + 24);  // extensible: the sub-format
            w.isFloat = tag == 3;
            w.channels = u16(at + 10);
            w.rate = int(u32(at + 12));
            w.bits = u16(at + 22);
        } else if (id == "data" && w.channels > 0) {
            size_t frame = size_t(w.channels) * w.bits / 8;
            for (size_t i = at + 8; i + frame <= at + 8 + size; i += frame) {
                float v = 0;
                if (w.isFloat && w.bits == 32)
                    std::memcpy(&v, &bytes[i], 4);
                else if (w.bits == 16)
                    v = int16_t(u16(i)) / 32768.0f;
                else if (w.bits == 8)
                    v = (uint8_t(bytes[i]) - 128) / 128.0f;
                w.mono.push_back(v);
            }
        }
        at += 8 + size + (size & 1);
    }
    return w;
}

// OpenAL Soft reads its configuration once a process, so every test's device writes to this one
// file, which each device that opens starts anew; without its folder no device opens.
TempFolder& WaveFolder() {
    static TempFolder folder;
    return folder;
}

const std::string& WaveFile() {
    static const std::string wav = [] {
        const std::string& folder = WaveFolder().path();
        std::filesystem::create_directories(folder + "/out");
        std::string path = folder + "/out/out.wav", conf = folder + "/alsoft.conf";
        std::ofstream(conf) << "[general]\ndrivers = wave\n[wave]\nfile = " << path << "\n";
        setenv("ALSOFT_CONF", conf.c_str(), 1);
        return path;
    }();
    return wav;
}

AudioClip Tone(float hz, float seconds) {
    AudioClip clip;
    clip.name = "tone";
    clip.sampleRate = 22050;
    int n = int(seconds * clip.sampleRate);
    for (int i = 0; i < n; ++i)
        clip.samples.push_back(short(12000 * std::sin(2 * 3.14159265 * hz * i / clip.sampleRate)));
    return clip;
}
// The first and last samples louder than a whisper; first >= last when all is silent.
std::pair<size_t, size_t> Sounding(const Wave& w) {
    size_t first = w.mono.size(), last = 0;
    for (size_t i = 0; i < w.mono.size(); ++i)
        if (std::fabs(w.mono[i]) > 0.02f) {
            first = std::min(first, i);
            last = i;
        }
    return {first, last};
}
}  // namespace

TEST(OpenAlOutputTest, PlaysClipsAtTheirPitchIntoTheDevice) {
    unsetenv("ALSOFT_DRIVERS");
    const std::string& wav = WaveFile();
    AudioClip tone = Tone(440, 0.4f);
    {
        OpenAlOutput out;
        ASSERT_TRUE(out.Open());
        out.Play(tone, 2.0f, 1.0f);  // an octave up and half as long
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        EXPECT_EQ(out.plays(), 1);
    }
    Wave w = ReadWave(wav);
    ASSERT_GT(w.rate, 0) << "no wave file from the driver";
    // Where the tone sounds, and how often it crosses zero there.
    auto [first, last] = Sounding(w);
    ASSERT_LT(first, last) << "silence";
    float seconds = float(last - first) / w.rate;
    EXPECT_NEAR(seconds, 0.2f, 0.03f);
    int crossings = 0;
    for (size_t i = first + 1; i <= last; ++i) crossings += (w.mono[i - 1] < 0) != (w.mono[i] < 0);
    EXPECT_NEAR(crossings / 2.0f / seconds, 880.0f, 40.0f);
}

// The music's voice repeats its clip until told to stop, at the volume it was given, beside the
// effects' voices; a volume change keeps it playing.
TEST(OpenAlOutputTest, ALoopRepeatsUntilStopped) {
    unsetenv("ALSOFT_DRIVERS");
    const std::string& wav = WaveFile();
    AudioClip tone = Tone(441, 0.1f);
    {
        OpenAlOutput out;
        ASSERT_TRUE(out.Open());
        out.Loop(&tone, 0.5f);
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        out.Loop(&tone, 1.0f);
        out.Play(tone, 1.0f, 1.0f);  // an effect does not take the music's voice
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        out.Loop(nullptr, 0.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    Wave w = ReadWave(wav);
    ASSERT_GT(w.rate, 0) << "no wave file from the driver";
    // Named, not bound: the loudness lambda below takes `first`.
    const auto [start, end] = Sounding(w);
    const size_t first = start, last = end;
    ASSERT_LT(first, last) << "silence";
    // Five times the clip's length, and nothing after the stop.
    EXPECT_NEAR(float(last - first) / w.rate, 0.5f, 0.08f);
    EXPECT_GT(w.mono.size() - last, size_t(w.rate / 5));
    auto loudest = [&](float from, float to) {
        float peak = 0;
        for (size_t i = first + size_t(from * w.rate); i < first + size_t(to * w.rate); ++i)
            peak = std::max(peak, std::fabs(w.mono[i]));
        return peak;
    };
    // Half as loud at the start as near the end (past the effect).
    EXPECT_NEAR(loudest(0.02f, 0.2f) / loudest(0.4f, 0.48f), 0.5f, 0.08f);
}

TEST(OpenAlOutputTest, WithoutADeviceTheGameRunsSilentWithOneLine) {
    // No driver in a fresh process; after another test, the wave driver with nowhere to write.
    setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
    std::filesystem::remove_all(WaveFolder().path() + "/out");
    LogCapture log;
    OpenAlOutput out;
    EXPECT_FALSE(out.Open());
    AudioClip tone = Tone(440, 0.1f);
    out.Play(tone, 1.0f, 1.0f);
    out.Loop(&tone, 1.0f);
    EXPECT_EQ(out.plays(), 0);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains("silent"));
    unsetenv("ALSOFT_DRIVERS");
    std::filesystem::create_directories(WaveFolder().path() + "/out");
}
#endif
