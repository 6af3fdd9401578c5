/*
 * Drives a whole game from a failed run to what follows it: the revive offer, the decline, the
 * countdown and the restart. Each test builds its fixture, with stored values and an ad answer
 * chosen up front where it needs them, and lets FailARun produce the failure. The game time it
 * returns is the zero point for the waits, and state, buttons and analytics are read at offsets
 * from it. A check moved to another offset may test another phase of the screen.
 */
#include "screens/FailState.h"

#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiPaths.h"

using ScreenTest::Active;
using ScreenTest::ScaleX;
using ScreenTest::StepUntilGameTime;

namespace {
// A run that has just failed; returns the game time of the failure.
float FailARun(GameFixture& game) {
    game.Step();
    game->Run();
    game.Step();
    // Read with no step between it and Fail, so offsets count from the very frame of the failure.
    float at = Time::time;
    game->Fail();
    return at;
}

// The values are in place before the fixture is built, so the game starts up with them:
// {"FreeRevive", 0} gives a player whose free revive is already spent.
GameFixture::Options With(std::map<std::string, int32_t> stored, AdMode ads = AdMode::Earn) {
    GameFixture::Options options;
    options.stored = std::move(stored);
    options.services.ads.mode = ads;
    return options;
}
}  // namespace

TEST(FailStateTest, FirstReviveIsFreeAndTheNextCostsAnAd) {
    GameFixture game;
    FailState* fail = game->fail;
    float failedAt = FailARun(game);
    StepUntilGameTime(game, failedAt, 0.9f);
    EXPECT_FALSE(fail->gameObject()->activeSelf());  // the character falls first

    StepUntilGameTime(game, failedAt, 1.1f);
    ASSERT_TRUE(fail->gameObject()->activeSelf());
    EXPECT_TRUE(Active(fail->get));
    EXPECT_FALSE(Active(fail->adIcon));
    // Three looks bracket the decline's entrance: scale 0 at 1.1 s, still not pressable at 1.9 s,
    // full size by 2.6 s.
    EXPECT_FLOAT_EQ(ScaleX(fail->no), 0.0f);
    EXPECT_FALSE(UiPaths::CanPress("FailState/no"));
    StepUntilGameTime(game, failedAt, 1.9f);
    EXPECT_FALSE(UiPaths::CanPress("FailState/no"));
    StepUntilGameTime(game, failedAt, 2.6f);
    EXPECT_NEAR(ScaleX(fail->no), 1.0f, 0.01f);

    ASSERT_TRUE(game.Press("FailState/revive"));
    EXPECT_EQ(game.state(), GameState::Run);
    EXPECT_FALSE(fail->gameObject()->activeSelf());
    // The fallback is 1, so a key that was never written would fail here; only a stored 0 passes.
    EXPECT_EQ(game.store.Get("FreeRevive", 1), 0);
    EXPECT_EQ(game.CountAnalytics("Ad:Revive:"), 0);

    game.Step();
    // Offsets count from the latest failure, so the zero point is taken again.
    failedAt = Time::time;
    game->Fail();
    StepUntilGameTime(game, failedAt, 1.1f);
    EXPECT_TRUE(Active(fail->adIcon));
    EXPECT_FALSE(Active(fail->get));
}

TEST(FailStateTest, WithoutAnActionTheLevelRestartsOnceAfterTheCountdown) {
    GameFixture game;
    float failedAt = FailARun(game);
    // Taken from the screen itself, so the test follows a changed duration. The 1.0 added below is
    // the wait before the screen appears, and 0.05 s is about three frames either side of the end.
    float countdown = game->fail->time;
    StepUntilGameTime(game, failedAt, 1.0f + countdown - 0.05f);
    EXPECT_EQ(game.state(), GameState::Fail);
    EXPECT_GT(game->fail->timer->fillAmount(), 0.0f);
    StepUntilGameTime(game, failedAt, 1.0f + countdown + 0.05f);
    EXPECT_EQ(game.state(), GameState::Menu);
    EXPECT_FALSE(game->fail->gameObject()->activeSelf());
    // Gives a second restart time to show up in the count.
    game.StepSeconds(8.0f);
    EXPECT_EQ(game.CountAnalytics("Time:Retry:"), 1);
}

TEST(FailStateTest, TwoQuickTapsAskForOneAdAndTheScreenComesBackWithoutACountdown) {
    // An ad that never answers gives the screen back after the front's wait.
    GameFixture game(With({{"FreeRevive", 0}}, AdMode::None));
    float failedAt = FailARun(game);
    StepUntilGameTime(game, failedAt, 1.1f);
    ASSERT_TRUE(game.Press("FailState/revive"));
    // No step lies between the taps. The button still takes the second one, so it is the count
    // below that proves a single request.
    ASSERT_TRUE(game.Press("FailState/revive"));
    EXPECT_EQ(game.CountAnalytics("Ad:Revive:level001"), 1);
    EXPECT_FALSE(game->fail->enabled());

    // The looks at 4.8 s and 4.8 + 0.3 = 5.1 s bracket the moment the screen is given back.
    game.StepSeconds(4.8f);
    EXPECT_FALSE(game->fail->enabled());
    game.StepSeconds(0.3f);
    EXPECT_TRUE(game->fail->enabled());
    game.StepSeconds(8.0f);
    EXPECT_EQ(game.state(), GameState::Fail);  // the countdown is gone
    ASSERT_TRUE(game.Press("FailState/no"));
    EXPECT_EQ(game.state(), GameState::Menu);
}

TEST(FailStateTest, PaidReviveWaitsForTheRewardUnlessAdsAreOff) {
    const struct {
        int noAd;
        // The state straight after the press, then 1.5 s later. With NoAd 1 the run resumes within
        // the press itself.
        GameState right, later;
    } rows[] = {{0, GameState::Fail, GameState::Run}, {1, GameState::Run, GameState::Run}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.noAd);
        GameFixture game(With({{"FreeRevive", 0}, {"NoAd", row.noAd}}));
        float failedAt = FailARun(game);
        StepUntilGameTime(game, failedAt, 1.1f);
        ASSERT_TRUE(game.Press("FailState/revive"));
        EXPECT_EQ(game.state(), row.right);
        game.StepSeconds(1.5f);
        EXPECT_EQ(game.state(), row.later);
    }
}

TEST(FailStateTest, CreativeModeNeverShowsTheScreenAndRestartsAfterTwoSeconds) {
    GameFixture::Options options;
    options.creative = true;
    GameFixture game(options);
    float failedAt = FailARun(game);
    bool seen = false;
    // The 5 s limit makes a restart that never comes fail the checks below instead of looping
    // forever.
    while (game.state() == GameState::Fail && Time::time - failedAt < 5.0f) {
        game.Step();
        // Sampled after each step and kept, so even one frame of the screen is caught.
        seen = seen || game->fail->gameObject()->activeSelf();
    }
    EXPECT_FALSE(seen);
    EXPECT_EQ(game.state(), GameState::Menu);
    EXPECT_NEAR(Time::time - failedAt, 2.0f, 0.05f);
}
