/*
 * Checks the texts shown during a run: the bonus banner, the power pop-up, the score and the
 * standing power number. Each test starts the run through the game, triggers one display and steps
 * time to sample its scale and alpha between the phases of its animation. Repeated triggers must
 * start from a fresh state, not from where the last animation stopped. The last test leaves the
 * run through the menu button.
 */
#include "screens/RunState.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ScreenFixture.h"
#include "level/Level.h"
#include "platform/ui/Label.h"
#include "runner/Player.h"
#include "runner/Sword.h"

using ScreenTest::Active;
using ScreenTest::ScaleX;

TEST(RunStateTest, BonusBannerGrowsStaysAndFades) {
    GameFixture game;
    game.Step();
    game->level->isBonus = true;
    game->Run();
    Label* banner = game->run->bonusText;
    ASSERT_TRUE(Active(banner));
    EXPECT_FLOAT_EQ(ScaleX(banner), 0.0f);
    game.StepSeconds(0.25f);
    EXPECT_GT(ScaleX(banner), 0.5f);
    game.StepSeconds(0.3f);  // 0.55 s: grown, still opaque
    EXPECT_FLOAT_EQ(ScaleX(banner), 1.0f);
    EXPECT_FLOAT_EQ(banner->alpha(), 1.0f);
    game.StepSeconds(0.4f);  // 0.95 s: the fade has not begun
    EXPECT_FLOAT_EQ(banner->alpha(), 1.0f);
    game.StepSeconds(0.3f);  // 1.25 s: half way out
    EXPECT_GT(banner->alpha(), 0.1f);
    EXPECT_LT(banner->alpha(), 0.9f);
    game.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(banner->alpha(), 0.0f);

    // A normal level hides it, and the next bonus run starts it opaque again.
    game->Menu();
    game->Run();
    EXPECT_FALSE(Active(game->run->bonusText));
    game->level->isBonus = true;
    // The fade left the banner at alpha 0, so showing it again has to reset the alpha or the text
    // would stay invisible.
    game->run->Show();
    EXPECT_FLOAT_EQ(banner->alpha(), 1.0f);
}

TEST(RunStateTest, ASecondPowerChangeRestartsThePopUp) {
    GameFixture game;
    game.Step();
    game->Run();
    Label* popup = game->run->scaleText;
    game->run->Scale("+2");
    game.StepSeconds(0.1f);
    EXPECT_LT(popup->alpha(), 1.0f);
    game->run->Scale("+3");
    EXPECT_EQ(popup->text, "+3");
    EXPECT_FLOAT_EQ(popup->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(ScaleX(popup), 1.0f);
    // The first pop-up's end (0.25 s after it began) must not hide the second.
    game.StepSeconds(0.2f);
    // This is 0.3 s after the first pop-up began but 0.2 s after the second. An end left over from
    // the first would have hidden it by now.
    EXPECT_TRUE(Active(popup));
    EXPECT_GT(popup->alpha(), 0.5f);
    EXPECT_LT(popup->alpha(), 0.6f);
    game.StepSeconds(0.1f);
    EXPECT_FALSE(Active(popup));
    EXPECT_EQ(game->run->powerText->text, std::to_string(game->player->sword->power));
}

TEST(RunStateTest, ScoreAddsUpAndBumpsNeverAccumulate) {
    GameFixture game;
    game.Step();
    game->Run();
    float peak = 0.0f;
    for (int value : {1, 1, 1, 5}) {
        game->run->AddScore(value);
        game.Step();
        // Each value arrives one frame after the last, while the bump is still running. A bump
        // built on the current scale would grow as 1.1 * 1.1 = 1.21, whereas restarting keeps the
        // peak at 1.1.
        peak = std::max(peak, ScaleX(game->run->scoreText));
    }
    EXPECT_EQ(game->player->score, 8);
    EXPECT_EQ(game->run->scoreText->text, "8");
    EXPECT_LE(peak, 1.101f);
}

TEST(RunStateTest, CreativeModeKeepsTheNumbersHiddenButNotThePopUp) {
    GameFixture::Options options;
    options.creative = true;
    GameFixture game(options);
    game.Step();
    game->Run();
    EXPECT_FALSE(Active(game->run->scoreText));
    EXPECT_FALSE(Active(game->run->powerText));
    game->run->Scale("+1");
    EXPECT_TRUE(Active(game->run->scaleText));
}

TEST(RunStateTest, MenuButtonAbandonsTheRun) {
    GameFixture game;
    game.Step();
    game->Run();
    game.Step();
    // The handle turns false once its player is gone, which a raw pointer could not show.
    Handle<Player> before = game->player;
    ASSERT_TRUE(game.Press("RunState/Menu"));
    EXPECT_EQ(game.state(), GameState::Menu);
    EXPECT_FALSE(game->run->gameObject()->activeSelf());
    EXPECT_FALSE(before);
}
