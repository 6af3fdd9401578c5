// Every reward and purchase is paid exactly once: whatever is pressed while it is paid, however
// late its ad answers, and wherever the player quits and comes back.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "core/Data.h"
#include "core/Product.h"
#include "economy/BonusLevel.h"
#include "economy/EconomyFixture.h"
#include "economy/FactorUp.h"
#include "economy/Fever.h"
#include "economy/PowerUp.h"
#include "economy/Shop.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiPaths.h"
#include "runner/Player.h"
#include "runner/Sword.h"
#include "screens/CompleteState.h"
#include "screens/FailState.h"
#include "screens/MenuState.h"

using ScreenTest::StepUntilGameTime;

namespace {
using Stored = std::map<std::string, int32_t>;

GameFixture::Options Options(Stored stored, AdMode mode = AdMode::Earn, float adSeconds = 1.0f) {
    GameFixture::Options options = EconomyTest::With(std::move(stored), {}, mode);
    options.services.ads.countdownSeconds = adSeconds;
    return options;
}

// Presses one of `paths` whenever it can be pressed, a frame apart otherwise, for `seconds`.
void PressAll(GameFixture& game, const std::vector<std::string>& paths, float seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
        bool pressed = false;
        for (const std::string& path : paths) pressed = pressed || game.Press(path);
        if (!pressed) game.Step();
    }
}
}  // namespace

// 2000 on level 0 and a doubled reward of 1026: the re-enable timer of the old ad wait let the
// decline and the multiplier pay again while the first payment ran (3026, then 4052).
TEST(PaymentTest, TheCompleteScreenPaysOnceWhateverIsPressedAndARestartCreditsNothingMore) {
    Stored saved;
    {
        GameFixture game(Options({{"FreeMultiplier", 0}}));
        game.Step();
        game->Run();
        game.Step();
        game->player->score = 57;
        game->player->factor = 9;
        game->Complete();
        game.StepSeconds(2.2f);
        Slider* pointer = game->complete->adBonus;
        Tween::Kill(pointer);
        pointer->setValue(0.1f);  // x2
        game.Step();
        ASSERT_TRUE(game.Press("CompleteState/doubleButton"));
        PressAll(game, {"CompleteState/next", "CompleteState/doubleButton"}, 5.0f);
        EXPECT_EQ(game.state(), GameState::Unlock);
        EXPECT_EQ(Data::money(), 3026);
        EXPECT_EQ(game.CountAnalytics("Earned:Complete:"), 1);
        EXPECT_EQ(game.store.Get("LevelMoney", -1), 0);  // cleared by the payment itself
        saved = game.store.values();
    }
    // Quit on the unlock screen: the level moves on, nothing is paid twice.
    GameFixture restarted(saved);
    restarted.Step();
    EXPECT_EQ(Data::level(), 1);
    EXPECT_EQ(Data::money(), 3026);
}

// An ad that outlasts the old 2 s wait: the decline cannot be pressed under it, and its reward
// revives the run it was asked for, and nothing else.
TEST(PaymentTest, AReviveAdIsAnsweredOnlyWhileItsRunWaitsForIt) {
    GameFixture game(Options({{"FreeRevive", 0}}, AdMode::Earn, 3.0f));
    game.Step();
    game->Run();
    game.Step();
    float failedAt = Time::time;
    game->Fail();
    StepUntilGameTime(game, failedAt, 2.6f);
    ASSERT_TRUE(game.Press("FailState/revive"));
    game.StepSeconds(2.5f);
    EXPECT_FALSE(game->fail->enabled());
    game.Press("FailState/no");
    EXPECT_EQ(game.state(), GameState::Fail);
    game.StepSeconds(1.0f);
    EXPECT_EQ(game.state(), GameState::Run);

    // Failed again, and the level restarted from elsewhere while the ad runs: its reward finds
    // a menu, which it must not turn into a run.
    failedAt = Time::time;
    game->Fail();
    StepUntilGameTime(game, failedAt, 1.1f);
    ASSERT_TRUE(game.Press("FailState/revive"));
    game->Retry();
    game.StepSeconds(4.0f);
    EXPECT_EQ(game.state(), GameState::Menu);
    EXPECT_FALSE(game->fail->gameObject()->activeSelf());
    EXPECT_EQ(game.CountAnalytics("Ad:ReviveEarned:"), 2);
}

// The factor upgrade pressed while the power upgrade's ad runs: each keeps its own reward.
TEST(PaymentTest, ASecondAdOfferCannotTakeTheFirstOnesReward) {
    GameFixture game(Options({{"Level", 1}, {"Money", 0}}));
    game.StepSeconds(0.5f);
    ASSERT_TRUE(game.Press("MenuState/powerUp"));
    ASSERT_TRUE(game.Press("MenuState/factorUp"));
    game.StepSeconds(0.2f);
    EXPECT_TRUE(game->menu->factorUp->enabled());  // refused by the busy service, usable again
    game.StepSeconds(1.5f);
    EXPECT_EQ(Data::power(), 2);
    EXPECT_EQ(Data::factor(), 20);
    EXPECT_EQ(game->player->sword->power, 2);
    EXPECT_TRUE(game->menu->powerUp->enabled());
}

// A quit inside the price's flight: the money is gone and the item is had, both or neither.
TEST(PaymentTest, APurchaseIsPaidAndGivenInOneStep) {
    struct Case {
        const char* name;
        Stored stored;
        std::function<void(GameFixture&)> buy;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"power",
         {{"Level", 1}, {"Money", 2500}},
         [](GameFixture& g) { ASSERT_TRUE(g.Press("MenuState/powerUp")); },
         [] {
             EXPECT_EQ(Data::power(), 2);
             EXPECT_EQ(Data::money(), 500);
         }},
        {"factor",
         {{"Level", 1}, {"Money", 2500}, {"Factor", 21}},
         [](GameFixture& g) { ASSERT_TRUE(g.Press("MenuState/factorUp")); },
         [] {
             EXPECT_EQ(Data::factor(), 22);
             EXPECT_EQ(Data::money(), 500);
         }},
        {"fever",
         {{"Level", 2}, {"Money", 60000}, {"FreeFever", 0}},
         [](GameFixture& g) { ASSERT_TRUE(g.Press("MenuState/fever")); },
         [] {
             EXPECT_TRUE(Fever::unlocked());
             EXPECT_EQ(Data::money(), 10000);
         }},
        {"sword",
         {{"Level", 3}, {"Money", 150000}},
         [](GameFixture& g) {
             g->Swords();
             g.Step();
             ASSERT_TRUE(g.Press("Swords/SwordKatana"));
             ASSERT_TRUE(g.Press("Swords/SwordKatana/unlock"));
         },
         [] {
             EXPECT_EQ(Data::Get("SwordKatana", 0), 1);
             EXPECT_EQ(Data::money(), 50000);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stored saved;
        {
            GameFixture game(Options(c.stored));
            game.StepSeconds(0.5f);
            c.buy(game);
            saved = game.store.values();  // 2 frames into the 0.5 s flight
        }
        GameFixture restarted(saved);
        restarted.Step();
        c.check();
    }
}

// The bonus level's card: play waits for its ad's answer; a skip is stored as a level passed,
// so a quit on the following screens moves on instead of offering the level again.
TEST(PaymentTest, TheBonusLevelCardWaitsForItsAdAndASkipIsNotOfferedTwice) {
    Stored saved;
    {
        GameFixture game(Options({{"Level", 9}}, AdMode::Close));
        game.StepSeconds(0.5f);
        ASSERT_TRUE(game->menu->bonusLevel->gameObject()->activeSelf());
        ASSERT_TRUE(game.Press("BonusLevel/run"));
        EXPECT_FALSE(game->menu->bonusLevel->enabled());
        game.StepSeconds(0.6f);  // closed without its reward
        EXPECT_TRUE(game->menu->bonusLevel->enabled());
        game.StepSeconds(1.0f);
        ASSERT_TRUE(game.Press("BonusLevel/next"));
        EXPECT_TRUE(game.StepUntil(GameState::Unlock, 1.0f));
        int step = game.store.Get("UnlockValue", 0);
        EXPECT_EQ(step, 1);
        saved = game.store.values();
    }
    GameFixture restarted(saved);
    restarted.Step();
    EXPECT_EQ(Data::level(), 10);
    EXPECT_EQ(Data::Get("UnlockValue", 0), 1);
}
