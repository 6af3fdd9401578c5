#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/app/Application.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace {
struct Recording : AudioOutput {
    std::vector<size_t> played;  // the sample count of each clip as it reached the output
    void Play(const AudioClip& clip, float, float) override {
        played.push_back(clip.samples.size());
    }
    void Loop(const AudioClip*, float) override {}
};
}  // namespace

// A clip that makes its samples on first play: headless it is counted but never made; with an
// output it is made once, before the output sees it.
TEST(AudioSourceTest, ClipIsMadeOnFirstPlayOnlyWhenThereIsAnOutput) {
    Application app;
    auto* source = NewObject("sound")->AddComponent<AudioSource>();
    source->clip = std::make_shared<AudioClip>();
    int makes = 0;
    source->clip->make = [&makes](AudioClip& clip) {
        ++makes;
        clip.samples.assign(100, 7);
    };

    source->Play();
    EXPECT_EQ(source->playCount(), 1);
    EXPECT_EQ(makes, 0);
    EXPECT_FALSE(source->clip->made());

    Recording output;
    AudioOutput::setCurrent(&output);
    source->Play();
    source->Play();
    AudioOutput::setCurrent(nullptr);
    EXPECT_EQ(makes, 1);
    EXPECT_TRUE(source->clip->made());
    EXPECT_EQ(output.played, (std::vector<size_t>{100, 100}));
    EXPECT_EQ(source->playCount(), 3);
}
