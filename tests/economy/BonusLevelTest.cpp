/*
 * Checks the card that offers a bonus level over the menu: when it opens, how it holds the run
 * back, and what its play and skip buttons store. The helper struct builds a game on stored
 * values, steps it once and takes the card from the menu. The card's buttons, the ad and the
 * closing all take time, so the tests let simulated seconds pass between a press and its checks.
 * Saved keys then show whether the level was unlocked, skipped or left as it was.
 */
#include "economy/BonusLevel.h"

#include <gtest/gtest.h>

#include "EconomyFixture.h"
#include "core/Data.h"
#include "level/Level.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "runner/Control.h"
#include "screens/CompleteState.h"
#include "screens/MenuState.h"

using EconomyTest::With;

namespace {
// Has to be a stored level that loads as a bonus level; the first test asserts this and the others
// build on it.
constexpr int kBonusLevel = 9;

struct BonusMenu {
    GameFixture game;
    BonusLevel* bonus = nullptr;

    explicit BonusMenu(std::map<std::string, int32_t> stored, const std::string& remote = {},
                       bool creative = false)
        : game(Options(std::move(stored), remote, creative)) {
        game.Step();
        bonus = game->menu->bonusLevel;
    }
    bool open() const { return bonus->gameObject()->activeSelf(); }
    float scale(Button* b) const { return b->transform()->localScale().x; }
    // A tap on the road, away from every button.
    void TapRoad() {
        // The touch and its release each get a step of their own, so the game sees the finger down
        // in one frame and lifted in the next.
        Input::injector().TouchBegin(0, {540, 1100});
        game.Step();
        Input::injector().TouchEnd(0, {540, 1100});
        game.Step();
    }

private:
    // Static because the constructor calls it to initialise the first member, before the rest of
    // the struct is set up.
    static GameFixture::Options Options(std::map<std::string, int32_t> stored,
                                        const std::string& remote, bool creative) {
        GameFixture::Options o = With(std::move(stored), remote);
        o.creative = creative;
        return o;
    }
};
}  // namespace

TEST(BonusLevelTest, TheOfferOpensOverALockedBonusLevelAndHoldsTheRunBack) {
    BonusMenu m({{"Level", kBonusLevel}});
    ASSERT_TRUE(m.game->level->isBonus);
    ASSERT_TRUE(m.open());
    EXPECT_FALSE(Control::active());
    m.game.StepSeconds(1.0f);
    // The skip button comes late: its scale is still 0 after one second and reaches 1 by about 1.8
    // s, while the play button is already pulsing.
    EXPECT_FLOAT_EQ(m.scale(m.bonus->next), 0.0f);
    EXPECT_GT(m.scale(m.bonus->run), 1.0f);  // pulsing
    m.TapRoad();
    EXPECT_EQ(m.game.state(), GameState::Menu);
    m.game.StepSeconds(0.8f);
    EXPECT_FLOAT_EQ(m.scale(m.bonus->next), 1.0f);
    EXPECT_FLOAT_EQ(m.bonus->panel->localScale().x, 1.0f);
}

TEST(BonusLevelTest, PlayingUnlocksTheBonusLevelForThisStoredLevelOnly) {
    for (int noAd : {0, 1}) {
        SCOPED_TRACE(noAd);
        BonusMenu m({{"Level", kBonusLevel}, {"NoAd", noAd}, {"Money", 777}});
        m.game.StepSeconds(0.3f);
        ASSERT_TRUE(m.game.Press("BonusLevel/run"));
        // With ads off the press itself unlocks the level; with an ad the key still reads 0 here
        // and is set only once the ad has paid.
        EXPECT_EQ(Data::Get("UnlockedLevel", 0), noAd ? kBonusLevel : 0);
        // The ad pays after its countdown; the card is gone 0.25 s later.
        m.game.StepSeconds(noAd ? 0.3f : 1.4f);
        EXPECT_EQ(Data::Get("UnlockedLevel", 0), kBonusLevel);
        EXPECT_FALSE(m.open());
        EXPECT_TRUE(Control::active());
        EXPECT_EQ(Data::money(), 777);

        m.game->Run();
        m.game.Step();
        m.game->Fail();
        m.game.Step();
        // Failing and retrying keeps the level at 9, which still matches the stored unlock, so the
        // card must not come back.
        m.game->Retry();
        m.game.Step();
        EXPECT_FALSE(m.open());
    }
}

TEST(BonusLevelTest, AClosedAdLeavesTheCardUsableAfterTwoSeconds) {
    // In this mode the ad is closed without a reward. The options are made directly because
    // BonusMenu takes no ad mode.
    GameFixture::Options o = With({{"Level", kBonusLevel}}, {}, AdMode::Close);
    GameFixture game(o);
    game.StepSeconds(1.5f);
    BonusLevel* bonus = game->menu->bonusLevel;
    ASSERT_TRUE(game.Press("BonusLevel/run"));
    // The press disables the card while the ad is pending; 2.1 s is just past the two seconds
    // after which it can be used again.
    EXPECT_FALSE(bonus->enabled());
    game.StepSeconds(2.1f);
    EXPECT_TRUE(bonus->enabled());
    EXPECT_TRUE(bonus->gameObject()->activeSelf());
    EXPECT_EQ(Data::Get("UnlockedLevel", 0), 0);
    // The play button no longer pulses.
    float scale = bonus->run->transform()->localScale().x;
    game.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(bonus->run->transform()->localScale().x, scale);
}

TEST(BonusLevelTest, SkippingMovesOnAsAfterALevelWithoutPaying) {
    BonusMenu m({{"Level", kBonusLevel}, {"Money", 1234}});
    // Long enough for the skip button to have grown to full size.
    m.game.StepSeconds(1.8f);
    ASSERT_TRUE(m.game.Press("BonusLevel/next"));
    m.game.StepSeconds(0.3f);
    EXPECT_FALSE(m.open());
    EXPECT_EQ(m.game.state(), GameState::Unlock);
    EXPECT_FALSE(m.game->menu->gameObject()->activeSelf());
    EXPECT_FALSE(m.game->complete->gameObject()->activeSelf());
    EXPECT_EQ(Data::money(), 1234);
    // Stored as completed with nothing to pay, so a restart moves on to the next level.
    EXPECT_EQ(m.game.store.Get("LevelComplete", 0), 1);
    // A fallback of -1 tells a stored payment of 0 from a missing key.
    EXPECT_EQ(m.game.store.Get("LevelMoney", -1), 0);
    EXPECT_EQ(Data::Get("UnlockedLevel", 0), 0);
}

TEST(BonusLevelTest, NoOfferInCreativeModeOrWhenBonusLevelsAreFree) {
    struct Case {
        const char* name;
        const char* remote;
        bool creative;
    };
    const Case cases[] = {{"bonusForRV 0", "{\"bonusForRV\":\"0\"}", false},
                          {"creative", "", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BonusMenu m({{"Level", kBonusLevel}}, c.remote, c.creative);
        m.game.Step(3);
        m.game->Menu();  // again, with the remote tuning in
        m.game.Step();
        EXPECT_FALSE(m.open());
        EXPECT_TRUE(Control::active());
    }
}
