#include "services/Music.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "GameFixture.h"
#include "core/Data.h"
#include "platform/audio/Synth.h"
#include "platform/backend/headless/HeadlessAudio.h"
#include "platform/scene/Scene.h"

namespace {
// The real scene with an output that keeps what the music did. The clips are made a frame at a
// time once the output is there; the first frames make them (or find them made by an earlier
// test in this process).
struct MusicFixture {
    GameFixture game;
    HeadlessAudio output;
    Music* music = nullptr;

    MusicFixture() {
        game.Step();
        music = Scene::current()->FindObjectOfType<Music>();
        AudioOutput::setCurrent(&output);
    }
    ~MusicFixture() { AudioOutput::setCurrent(nullptr); }

    // The loop sounds `clip` at full music volume.
    bool Full(const std::string& clip) const {
        return output.loop() == clip && std::fabs(output.loopVolume() - Music::volume) < 1e-4f;
    }
};

// Every change the output saw is a small step, and a loop starts and stops only after the
// output played it at silence: a jump in volume or a cut between loops would click.
void ExpectSmooth(const HeadlessAudio& output, float frameTime) {
    const float step = Music::volume * frameTime / Music::muteTime + 1e-4f;
    for (size_t i = 1; i < output.loops.size(); ++i) {
        const auto& before = output.loops[i - 1];
        const auto& now = output.loops[i];
        if (before.clip != now.clip) {
            EXPECT_EQ(before.volume, 0.0f) << "change " << i << " from " << before.clip;
            EXPECT_EQ(now.volume, 0.0f) << "change " << i << " to " << now.clip;
        } else {
            EXPECT_LE(std::fabs(now.volume - before.volume), step) << "change " << i;
        }
    }
}
}  // namespace

TEST(MusicTest, TheMoodFollowsTheStateAndFadesBetweenLoops) {
    MusicFixture f;
    ASSERT_NE(f.music, nullptr);
    f.game.StepSeconds(Music::fadeTime + 0.5f);
    EXPECT_TRUE(f.Full("menuMusic"));

    f.game->Run();
    ASSERT_EQ(f.game.state(), GameState::Run);
    f.game.StepSeconds(Music::fadeTime * 0.5f);
    // Still the menu's loop, on its way out.
    EXPECT_EQ(f.output.loop(), "menuMusic");
    EXPECT_LT(f.output.loopVolume(), Music::volume * 0.75f);
    f.game.StepSeconds(Music::fadeTime * 1.6f);
    EXPECT_TRUE(f.Full("runMusic"));

    // The finish keeps the run's mood; the screens after it go back to the menu's.
    f.game->Finish();
    ASSERT_EQ(f.game.state(), GameState::Finish);
    f.game.StepSeconds(Music::fadeTime);
    EXPECT_TRUE(f.Full("runMusic"));
    f.game->Fail();
    f.game.StepSeconds(Music::fadeTime * 2.2f);
    EXPECT_TRUE(f.Full("menuMusic")) << GameStateName(f.game.state());
    ExpectSmooth(f.output, f.game.frameTime);
}

TEST(MusicTest, TheSoundSettingSilencesItAndBringsItBack) {
    MusicFixture f;
    f.game.StepSeconds(Music::fadeTime + 0.5f);
    ASSERT_TRUE(f.Full("menuMusic"));

    ASSERT_TRUE(f.game.Press("Info/settings"));
    ASSERT_TRUE(f.game.Press("Settings/sound"));
    ASSERT_FALSE(Data::sound());
    f.game.StepSeconds(Music::muteTime + 0.05f);
    EXPECT_EQ(f.output.loop(), "");
    // It stays off through a run while sound is off.
    ASSERT_TRUE(f.game.Press("Settings/close"));
    f.game->Run();
    f.game.StepSeconds(2.0f);
    EXPECT_EQ(f.output.loop(), "");
    EXPECT_EQ(f.music->playing(), nullptr);

    Data::setSound(true);
    f.game.StepSeconds(Music::fadeTime * 0.5f);
    EXPECT_EQ(f.output.loop(), "runMusic");
    EXPECT_LT(f.output.loopVolume(), Music::volume);
    f.game.StepSeconds(Music::fadeTime);
    EXPECT_TRUE(f.Full("runMusic"));
    ExpectSmooth(f.output, f.game.frameTime);
}

// A mood whose clip is not made is silence, however long it waits; it starts, from silence, on
// the first frame after the clip is made.
TEST(MusicTest, NothingStartsBeforeTheClipIsMade) {
    MusicFixture f;
    AudioClipRef later = Synth::RenderLater(
        {"later", {{.wave = Synth::Wave::Sine, .length = 0.5f, .pitch = 330}}, 0.5f, 1, 0.5f});
    f.music->menu = later;
    f.game.StepSeconds(2.0f);
    EXPECT_EQ(f.output.loop(), "");
    EXPECT_EQ(f.music->playing(), nullptr);

    later->Make();
    f.game.Step();
    EXPECT_EQ(f.output.loop(), "later");
    EXPECT_LT(f.output.loopVolume(), Music::volume * 0.1f);
    f.game.StepSeconds(Music::fadeTime);
    EXPECT_TRUE(f.Full("later"));
}
