/*
 * Plays the screen that ends a run, from its opening to the payout, and checks what it shows,
 * picks and stores. The fixture takes a game through a run with a chosen score and factor, and the
 * tests built on it then step time, park the pointer and press buttons by path. The reward is
 * score times factor, then times the picked multiplier, so 12 and 5 give 60, and 240 with the top
 * multiplier of 4. Times count from the opening: with factor 5 the reward counts up until about 2
 * s, then the multiplier is offered, and the decline may follow a second later.
 */
#include "screens/CompleteState.h"

#include <gtest/gtest.h>

#include <vector>

#include "ScreenFixture.h"
#include "core/Data.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiPaths.h"
#include "runner/Player.h"

using ScreenTest::ScaleX;

namespace {
// A game brought to the complete screen, with a clock that starts as the screen opens. The screen
// belongs to the game, so it must not be used after the fixture is gone.
struct CompleteFixture {
    GameFixture game;
    float shownAt = 0.0f;

    explicit CompleteFixture(int score, int factor, std::map<std::string, int32_t> stored = {},
                             bool creative = false)
        : game(Options(std::move(stored), creative)) {
        game.Step();
        game->Run();
        game.Step();
        // Score and factor have to be in place before Complete: the doubled reward, 120 for 12 and
        // 5, is read from the screen without another step.
        game->player->score = score;
        game->player->factor = factor;
        shownAt = Time::time;
        game->Complete();
    }
    // Static because the initializer of the game member calls it, before the fixture is complete.
    static GameFixture::Options Options(std::map<std::string, int32_t> stored, bool creative) {
        GameFixture::Options o;
        o.stored = std::move(stored);
        o.creative = creative;
        return o;
    }
    CompleteState* screen() { return game->complete; }
    // Stops the pointer at `value`, as if the swing had brought it there.
    void PointerAt(float value) {
        // The running swing is killed first, or the next step would move the pointer off the
        // value. The step then lets the screen update its text for the new position.
        Tween::Kill(screen()->adBonus);
        screen()->adBonus->setValue(value);
        game.Step();
    }
    float since() const { return Time::time - shownAt; }
};

// Keeps a text only when it differs from the last one kept, so a sample taken at every step
// shrinks to the sequence of changes.
void Push(std::vector<std::string>& seen, const std::string& text) {
    if (seen.empty() || seen.back() != text) seen.push_back(text);
}
}  // namespace

TEST(CompleteStateTest, MultiplierZonesDifferBetweenShownAndPicked) {
    // Zones 0 to 4 run from left to right and pick 2, 3, 4, 3, 2. The picked threes reach a little
    // further than the shown ones: 0.19 shows 2 but picks 3, and 0.61 shows 4 but picks 3. The
    // last rows pin values close to the edges.
    const struct {
        float value;
        int shown, picked, zone;
    } rows[] = {{0.1f, 2, 2, 0}, {0.19f, 2, 3, 1}, {0.3f, 3, 3, 1},   {0.39f, 4, 3, 1},
                {0.5f, 4, 4, 2}, {0.61f, 4, 3, 3}, {0.7f, 3, 3, 3},   {0.81f, 2, 3, 3},
                {0.9f, 2, 2, 4}, {0.2f, 3, 3, 1},  {0.395f, 4, 4, 2}, {0.82f, 2, 2, 4}};
    for (const auto& row : rows) {
        EXPECT_EQ(CompleteState::MultiplierShown(row.value), row.shown) << row.value;
        CompleteState::Pick pick = CompleteState::MultiplierPicked(row.value);
        EXPECT_EQ(pick.multiplier, row.picked) << row.value;
        EXPECT_EQ(pick.zone, row.zone) << row.value;
    }
}

TEST(CompleteStateTest, RewardCountsUpFactorByFactorOverOneSecond) {
    CompleteFixture c(12, 5);
    CompleteState* s = c.screen();
    EXPECT_EQ(s->doubleMoney->text, "120");
    std::vector<std::string> money, factor;
    std::vector<float> changes;
    while (c.since() < 2.0f) {
        std::string before = s->money->text;
        c.game.Step();
        Push(money, s->money->text);
        Push(factor, s->factor->text);
        if (s->money->text != before) changes.push_back(c.since());
        EXPECT_FALSE(s->enabled());
    }
    EXPECT_EQ(money, (std::vector<std::string>{"12", "24", "36", "48", "60"}));
    EXPECT_EQ(factor, (std::vector<std::string>{"X5", "X4", "X3", "X2", "X1", "X0"}));
    ASSERT_EQ(changes.size(), 4u);  // the first step writes the score that was already shown
    // One second shared by 5 factors gives 0.2 s a step, so the changes to 24, 36, 48 and 60 fall
    // at 1.2, 1.4, 1.6 and 1.8 s. The tolerance leaves room for the frame length.
    for (size_t i = 0; i < changes.size(); ++i) EXPECT_NEAR(changes[i], 1.2f + 0.2f * i, 0.02f);
    EXPECT_EQ(s->reward(), 60);

    c.game.StepSeconds(0.1f);  // 2.1 s: offering
    EXPECT_TRUE(s->enabled());
    EXPECT_NEAR(ScaleX(s->money), 1.5f, 1e-3f);
    EXPECT_FLOAT_EQ(ScaleX(s->factor), 0.0f);
    EXPECT_NEAR(ScaleX(s->doubleButton), 1.0f, 1e-3f);
}

TEST(CompleteStateTest, FactorZeroCountsNothingButStillOffersTheMultiplier) {
    CompleteFixture c(12, 0);
    // With nothing to count the offer is already up at 1.5 s, while a factor of 5 would still be
    // counting.
    c.game.StepSeconds(1.5f);
    CompleteState* s = c.screen();
    EXPECT_EQ(s->reward(), 0);
    EXPECT_EQ(s->factor->text, "X0");
    EXPECT_TRUE(s->enabled());
    EXPECT_EQ(s->doubleMoney->text, "0");
    EXPECT_NEAR(ScaleX(s->doubleButton), 1.0f, 1e-3f);
}

TEST(CompleteStateTest, PointerAtPointThirtyNineShowsFourButPicksThree) {
    CompleteFixture c(12, 5);
    c.game.StepSeconds(2.2f);
    CompleteState* s = c.screen();
    c.PointerAt(0.39f);
    // Shown is 60 × 4 = 240; the press below picks 3, and the text drops to 60 × 3 = 180.
    EXPECT_EQ(s->doubleMoney->text, "240");
    ASSERT_TRUE(UiPaths::Press("CompleteState/doubleButton"));
    c.game.Step();  // the press: picked at once, before the release
    EXPECT_EQ(s->bonus(), 3);
    EXPECT_EQ(s->doubleMoney->text, "180");
    c.game.StepSeconds(0.1f);
    // The picked zone, 1, is the one that punches; zone 2, whose 4 was on show, keeps its scale.
    EXPECT_NE(ScaleX(s->bonuses[1]), 1.0f);
    EXPECT_FLOAT_EQ(ScaleX(s->bonuses[2]), 1.0f);
    EXPECT_EQ(c.game.CountAnalytics("Player:Multiplier:level001\",\"value\":3"), 1);
}

TEST(CompleteStateTest, FirstMultiplierIsFreeWithNoDeclineAndPaysIntoTheTopBar) {
    CompleteFixture c(12, 5);
    int before = Data::money();
    // Well past 3.6 s, when a later multiplier would have its decline button at full size.
    c.game.StepSeconds(4.0f);
    CompleteState* s = c.screen();
    EXPECT_FLOAT_EQ(ScaleX(s->next), 0.0f);
    EXPECT_FALSE(UiPaths::CanPress("CompleteState/next"));
    EXPECT_TRUE(s->doubleText->gameObject()->activeSelf());
    EXPECT_FALSE(s->doubleAd->gameObject()->activeSelf());

    c.PointerAt(0.5f);
    ASSERT_TRUE(c.game.Press("CompleteState/doubleButton"));
    ASSERT_TRUE(c.game.Press("CompleteState/doubleButton"));  // a second press picks nothing
    EXPECT_EQ(c.game.CountAnalytics("Player:Multiplier:"), 1);
    c.game.StepSeconds(0.5f);
    EXPECT_EQ(s->reward(), 240);
    EXPECT_EQ(s->money->text, "240");
    // The default of 1 makes a missing key count as still free, so only a stored 0 marks it as
    // used.
    EXPECT_EQ(c.game.store.Get("FreeMultiplier", 1), 1);  // until it is paid
    EXPECT_EQ(c.game.CountAnalytics("Ad:Double:"), 0);

    c.game.StepSeconds(1.0f);  // the payment: stored at once, the counter on landing
    EXPECT_EQ(Data::money(), before + 240);
    EXPECT_EQ(c.game.store.Get("FreeMultiplier", 1), 0);
    EXPECT_EQ(c.game.CountAnalytics("Earned:Complete:level001\",\"value\":240"), 1);
    EXPECT_TRUE(c.game.StepUntil(GameState::Unlock, 1.0f));
    EXPECT_FALSE(s->gameObject()->activeSelf());
}

TEST(CompleteStateTest, LaterMultipliersOfferTheDeclineAfterASecond) {
    CompleteFixture c(12, 5, {{"FreeMultiplier", 0}});
    CompleteState* s = c.screen();
    EXPECT_TRUE(s->doubleAd->gameObject()->activeSelf());
    int before = Data::money();
    while (c.since() < 3.0f) c.game.Step();
    EXPECT_FLOAT_EQ(ScaleX(s->next), 0.0f);
    while (c.since() < 3.6f) c.game.Step();
    EXPECT_NEAR(ScaleX(s->next), 1.0f, 1e-3f);
    ASSERT_TRUE(c.game.Press("CompleteState/next"));
    c.game.StepSeconds(1.5f);
    // Declining pays the plain 12 × 5.
    EXPECT_EQ(Data::money(), before + 60);
    EXPECT_EQ(c.game.state(), GameState::Unlock);
}

TEST(CompleteStateTest, PaidMultiplierWaitsForTheRewardUnlessAdsAreOff) {
    const struct {
        int noAd;
        // With ads on, the reward is still 60 here and becomes 240 only after the ad; with NoAd
        // set it is multiplied without one.
        int afterPunch;  // reward once the zone's punch is over
    } rows[] = {{0, 60}, {1, 240}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.noAd);
        CompleteFixture c(12, 5, {{"FreeMultiplier", 0}, {"NoAd", row.noAd}});
        c.game.StepSeconds(2.2f);
        c.PointerAt(0.5f);
        ASSERT_TRUE(c.game.Press("CompleteState/doubleButton"));
        c.game.StepSeconds(0.55f);
        EXPECT_EQ(c.screen()->reward(), row.afterPunch);
        c.game.StepSeconds(1.5f);  // the ad's reward comes after its countdown
        EXPECT_EQ(c.screen()->reward(), 240);
    }
}

TEST(CompleteStateTest, CreativeModeCountsAndStopsThere) {
    CompleteFixture c(12, 5, {}, true);
    int before = Data::money();
    // Long enough for the offer, the decline and a payment to have happened in a normal game.
    c.game.StepSeconds(10.0f);
    CompleteState* s = c.screen();
    EXPECT_EQ(s->reward(), 60);
    EXPECT_NEAR(ScaleX(s->money), 1.5f, 1e-3f);
    EXPECT_FLOAT_EQ(ScaleX(s->doubleButton), 0.0f);
    EXPECT_FLOAT_EQ(ScaleX(s->adBonus), 0.0f);
    EXPECT_FLOAT_EQ(ScaleX(s->next), 0.0f);
    EXPECT_FALSE(s->enabled());
    EXPECT_EQ(c.game.state(), GameState::Complete);
    EXPECT_EQ(Data::money(), before);
}
