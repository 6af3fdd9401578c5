#include "platform/input/TouchOwners.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "GameFixture.h"
#include "core/Data.h"
#include "economy/BonusLevel.h"
#include "platform/input/Input.h"
#include "runner/Control.h"
#include "screens/MenuState.h"
#include "services/Rate.h"

// Who holds the screen, tried through the real scene: a panel that closes over another owner
// must not hand the road a touch that the other still holds back.
namespace {
constexpr Vector2 kRoad{540, 80};  // the road near the bottom edge, below every button and grid

void TapRoad(GameFixture& game) {
    Input::injector().TouchBegin(0, kRoad);
    game.Step();
    Input::injector().TouchEnd(0, kRoad);
    game.Step();
}

GameFixture::Options Stored(std::map<std::string, int32_t> values) {
    GameFixture::Options o;
    values.emplace("Rated", 1);
    o.stored = std::move(values);
    return o;
}
}  // namespace

TEST(TouchOwnersTest, ClosingOnePanelLeavesTheScreenToTheOthers) {
    const struct {
        const char* name;
        std::map<std::string, int32_t> stored;
        std::function<void(GameFixture&)> under;  // opens the owner that must keep the screen
        std::function<void(GameFixture&)> over;   // opens and closes something on top
    } rows[] = {
        {"settings over the bonus offer",
         {{"Level", 9}},
         [](GameFixture& g) { ASSERT_TRUE(g->menu->bonusLevel->gameObject()->activeSelf()); },
         [](GameFixture& g) {
             ASSERT_TRUE(g.Press("Info/settings"));
             ASSERT_TRUE(g.Press("Settings/close"));
         }},
        {"a shop opened during its tutorial's dim",
         {{"Level", 3}, {"PowersTutor", 1}, {"FeverTutor", 1}},
         [](GameFixture& g) {
             g.StepSeconds(0.6f);  // the buttons are in, the dim still on
             ASSERT_TRUE(g.Press("Info/swordShop"));
         },
         [](GameFixture& g) { g.StepSeconds(1.5f); }},  // the dim ends behind the shop
        {"an upgrade bought during its tutorial's dim",
         {{"Level", 1}, {"Money", 5000}},
         [](GameFixture& g) { g.StepSeconds(0.6f); },
         [](GameFixture& g) {
             int power = Data::power();
             ASSERT_TRUE(g.Press("MenuState/powerUp"));
             g.StepSeconds(0.6f);  // the price has flown, the upgrade is done
             ASSERT_EQ(Data::power(), power + 1);
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        GameFixture game(Stored(row.stored));
        game.Step();
        row.under(game);
        row.over(game);
        TapRoad(game);
        EXPECT_EQ(game.state(), GameState::Menu);
        EXPECT_FALSE(Control::active());
    }
}

TEST(TouchOwnersTest, AFingerHeldThroughTheDimStartsTheRunWhenItLifts) {
    GameFixture game(Stored({{"Level", 1}}));
    game.Step();
    ASSERT_FALSE(Control::active());
    Input::injector().TouchBegin(0, kRoad);
    game.StepSeconds(1.0f);
    EXPECT_EQ(game.state(), GameState::Menu);
    game.StepSeconds(0.6f);  // the dim is over; the finger never left the glass
    EXPECT_EQ(game.state(), GameState::Run);
}

TEST(TouchOwnersTest, AnAdCardHoldsTheScreenUntilItCloses) {
    GameFixture::Options options = Stored({});
    options.services.ads.interstitialMinLevel = 0;  // level 0 gets one too
    GameFixture game(options);
    game.Step();
    game->Retry();  // an interstitial, then the menu under it
    game.Step(2);
    ASSERT_EQ(TouchOwners::names(), std::vector<std::string>{"Ad"});
    TapRoad(game);
    EXPECT_EQ(game.state(), GameState::Menu);
    game.StepSeconds(1.2f);
    EXPECT_TRUE(Control::active());
    TapRoad(game);
    EXPECT_EQ(game.state(), GameState::Run);
}

TEST(TouchOwnersTest, TheRatingPromptHoldsTheScreenUntilDismissed) {
    GameFixture game({{"Level", 5}});
    game->rate->levels = {5};
    game.Step();
    ASSERT_TRUE(game->rate->gameObject()->activeSelf());
    TapRoad(game);
    EXPECT_EQ(game.state(), GameState::Menu);
    ASSERT_TRUE(game.Press("Rate/later"));
    TapRoad(game);
    EXPECT_EQ(game.state(), GameState::Run);
}
