/*
 * Tests the two screens where the player acts at the end of a run: the tap clock of the slice
 * finish and the swinging power meter of the throw finish. ReachFinish plays a run up to its
 * finish and enters the state for the wanted type. The tests then step past each screen's intro or
 * tutorial, because taps made before that do not count.
 */
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "level/Level.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "runner/Finish.h"
#include "screens/BonusState.h"
#include "screens/FinishState.h"

using ScreenTest::ScaleX;
using ScreenTest::Tap;

namespace {
// A run that has reached its finish, of the given type.
void ReachFinish(GameFixture& game, FinishType type) {
    game.Step();
    game->Run();
    game.Step();
    ASSERT_TRUE(game->level && game->level->finish);
    // The type is overwritten before the state changes, so the screen already finds the wanted
    // finish when it opens, whatever the level was built with.
    game->level->finish->type = type;
    switch (type) {
        case FinishType::Slice:
            game->Finish();
            break;
        case FinishType::Throw:
            game->Bonus();
            break;
        case FinishType::Build:
            game->Build();
            break;
    }
}
}  // namespace

TEST(FinishStateTest, TheClockStartsAtTheFirstTapAfterTheIntro) {
    GameFixture game;
    ReachFinish(game, FinishType::Slice);
    FinishState* screen = game->finish;
    ASSERT_TRUE(screen->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(ScaleX(screen->clock), 0.0f);

    game.StepSeconds(0.2f);
    Tap(game);  // during the 0.75 s intro
    EXPECT_FALSE(screen->tapStarted);
    // Together with the first 0.2 s this passes the intro. The clock is at full size but still
    // full, so time alone does not start it.
    game.StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(screen->timer->fillAmount(), 1.0f);
    EXPECT_NEAR(ScaleX(screen->clock), 1.0f, 1e-4f);

    Tap(game);
    EXPECT_TRUE(screen->tapStarted);
    game.StepSeconds(1.0f);
    float fill = screen->timer->fillAmount();
    // Half the clock is gone after one second, so it runs for two.
    EXPECT_NEAR(fill, 0.5f, 0.03f);
    Tap(game);  // later taps strike but leave the clock alone
    // The fill is lower only because the tap itself takes some time. A tap that restarted the
    // clock would bring it back towards 1.
    EXPECT_LT(screen->timer->fillAmount(), fill);
    // About 1.8 s after the first tap the screen is still up; the next 0.2 s take it past two
    // seconds and it closes.
    game.StepSeconds(0.8f);
    EXPECT_TRUE(screen->gameObject()->activeSelf());
    game.StepSeconds(0.2f);
    EXPECT_FALSE(screen->gameObject()->activeSelf());
}

TEST(FinishStateTest, TheBuildFinishShowsNothingAndIgnoresTaps) {
    GameFixture game;
    ReachFinish(game, FinishType::Build);
    FinishState* screen = game->finish;
    game.StepSeconds(1.0f);
    Tap(game);
    // The screen object is active for this finish too, so its clock and hint are kept at scale
    // zero instead.
    EXPECT_TRUE(screen->gameObject()->activeSelf());
    EXPECT_FALSE(screen->tapStarted);
    EXPECT_FLOAT_EQ(ScaleX(screen->clock), 0.0f);
    EXPECT_FLOAT_EQ(ScaleX(screen->hint), 0.0f);
}

TEST(BonusStateTest, MeterZonesGiveThePower) {
    const struct {
        float value;
        // An edge belongs to the zone above it: 0.159 is zone 0 and 0.16 is zone 1. The powers 1,
        // 2, 3, 2, 1 are symmetric about the middle, but the edges are not, as 0.38 is in zone 2
        // and 0.62 already in zone 3.
        int zone, power;
    } rows[] = {{0.0f, 0, 1}, {0.159f, 0, 1}, {0.16f, 1, 2},  {0.379f, 1, 2}, {0.38f, 2, 3},
                {0.5f, 2, 3}, {0.62f, 3, 2},  {0.839f, 3, 2}, {0.84f, 4, 1},  {1.0f, 4, 1}};
    for (const auto& row : rows) {
        BonusState::Zone z = BonusState::ZoneFor(row.value);
        EXPECT_EQ(z.index, row.zone) << row.value;
        EXPECT_EQ(z.power, row.power) << row.value;
    }
}

TEST(BonusStateTest, FirstMeterDimsAndThrobsBeforeATapCounts) {
    GameFixture game;
    ReachFinish(game, FinishType::Throw);
    BonusState* screen = game->bonus;
    // The tutorial is marked as shown when it opens, not when it ends.
    EXPECT_EQ(game.store.Get("BonusTutor", 0), 1);
    EXPECT_FLOAT_EQ(ScaleX(screen->power), 0.0f);
    game.StepSeconds(0.8f);
    EXPECT_NEAR(screen->back->alpha(), 0.75f, 0.02f);
    EXPECT_GT(screen->power->value(), 0.0f);  // swinging during the tutorial

    Tap(game);  // ignored: 0.8 s in
    // Two readings 0.1 s apart show that the early tap did not stop the meter.
    float before = screen->power->value();
    game.StepSeconds(0.1f);
    EXPECT_NE(screen->power->value(), before);
    game.StepSeconds(1.2f);  // past 2 s: the dim is gone
    EXPECT_TRUE(screen->enabled());
    EXPECT_FLOAT_EQ(screen->back->alpha(), 0.0f);

    Tap(game);
    float stopped = screen->power->value();
    game.StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(screen->power->value(), stopped);
    EXPECT_FALSE(screen->enabled());
    // The zone is worked out from the stopped value, as the swing's position at the tap is not
    // fixed. The matching mark must be the one that is punched.
    int zone = BonusState::ZoneFor(stopped).index;
    EXPECT_NE(screen->powers[static_cast<size_t>(zone)]->transform()->localScale().y, 1.0f);
    game.StepSeconds(0.4f);
    EXPECT_FALSE(screen->gameObject()->activeSelf());
}

TEST(BonusStateTest, TheTutorialPlaysOnceAndNeverInCreativeMode) {
    const struct {
        bool creative;
        int stored;
    } rows[] = {{false, 1}, {true, 0}};
    // The first row has seen the tutorial already. The second has not, and its stored 0 must stay,
    // so creative mode does not use the tutorial up.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.creative);
        GameFixture::Options options;
        options.creative = row.creative;
        options.stored = {{"BonusTutor", row.stored}};
        GameFixture game(options);
        ReachFinish(game, FinishType::Throw);
        EXPECT_FALSE(game->bonus->back->gameObject()->activeSelf());
        EXPECT_EQ(game.store.Get("BonusTutor", 0), row.stored);
        // With the tutorial this tap would come far too early; without it the meter takes a tap
        // after about half a second.
        game.StepSeconds(0.55f);
        Tap(game);
        EXPECT_FALSE(game->bonus->enabled());  // taken
    }
}
