/*
 * Follows the mystery chest from the end of a level to the next one: filling by a step, closing by
 * itself or offering its prize, then a sword, money, a decline or an unrewarded ad. The tests step
 * once, call UseChest, and only then finish the level, so the chest opens with the chosen
 * settings. OfferFullChest brings it to the point where it takes taps. What was given is found by
 * comparing the unlocked positions before and after, together with the money, the level and the
 * analytics.
 */
#include "screens/MysteryState.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "RewardFixture.h"
#include "core/Config.h"
#include "platform/random/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "runner/Control.h"
#include "screens/Info.h"

using RewardTest::At;
using RewardTest::Positions;
using RewardTest::UnlockAllBut;
using ScreenTest::Active;
using ScreenTest::ActiveSelf;
using ScreenTest::ScaleX;

namespace {
// The chest flow, with nothing for the skin screen to give afterwards.
void UseChest(GameFixture& game, int steps = 4) {
    // Needed before AfterComplete, which starts the chest. mysteryLevels is the number of levels
    // that fill it: with 4, each level adds 25%.
    RewardTest::NoCharactersToGive(game);
    Config::data().showUnlock = 0;
    Config::data().mysteryLevels = steps;
}

// Shows a full chest and waits until it takes taps.
void OfferFullChest(GameFixture& game) {
    game->AfterComplete();
    // Just past 1.05 + 0.5 + 1.5 = 3.05 s, by which the filling test finds both the taps accepted
    // and the decline at full size.
    game.StepSeconds(3.1f);
    // A fatal failure here leaves only this helper; the calling test carries on.
    ASSERT_TRUE(game->mystery->enabled());
}

// Positions instead of a count, so that a test can tell which sword was won.
std::vector<int> Unlocked(Shop* shop) {
    return Positions(shop, [](const Product& p) { return p.unlocked(); });
}
}  // namespace

TEST(MysteryStateTest, TheChestFillsOneStepPerLevelAndClosesByItselfUntilFull) {
    const struct {
        // The texts are level / steps and (level + 1) / steps as rounded percentages: level 1 of 3
        // goes from 33% to 67%. The chest is full when level + 1 reaches steps.
        int steps, level;
        const char* before;
        const char* after;
        bool full;
    } rows[] = {{4, 0, "0%", "25%", false},
                {4, 1, "25%", "50%", false},
                {4, 2, "50%", "75%", false},
                {4, 3, "75%", "100%", true},
                {3, 1, "33%", "67%", false},
                // 2/3 + 1/3 in floats is within 0.01 of full.
                {3, 2, "67%", "100%", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.steps << " steps, level " << row.level);
        GameFixture game({{"Level", row.level}});
        game.Step();
        UseChest(game, row.steps);
        MysteryState* chest = game->mystery;
        // Taken before the chest opens, to show later that a full chest is moving.
        Vector3 rest = chest->chest->localPosition();

        game->AfterComplete();
        EXPECT_EQ(game.state(), GameState::Mystery);
        EXPECT_FALSE(Control::active());
        EXPECT_EQ(chest->percent->text, row.before);
        EXPECT_FLOAT_EQ(ScaleX(chest->panel), 0.15f);
        EXPECT_FALSE(ActiveSelf(game->info->mystery));  // the panel grows out of it
        game.StepSeconds(1.05f);
        EXPECT_EQ(chest->percent->text, row.after);
        EXPECT_FLOAT_EQ(ScaleX(chest->panel), 1.0f);

        // A chest that is not full offers nothing: it closes without a press and the next level
        // follows.
        if (!row.full) {
            EXPECT_FALSE(ActiveSelf(chest->buttons));
            game.StepSeconds(0.8f);
            EXPECT_FALSE(Active(chest));
            EXPECT_EQ(Data::level(), row.level + 1);
            // The cast keeps this from being an integer division, which would give 0 for 2 / 3
            // instead of 0.667.
            float share = static_cast<float>(row.level + 1) / row.steps;
            EXPECT_NEAR(game->info->mysteryProgress->fillAmount(), share, 1e-4f);
            continue;
        }
        EXPECT_TRUE(ActiveSelf(chest->buttons));
        // The buttons are visible before they react; the screen takes taps only half a second
        // later.
        EXPECT_FALSE(chest->enabled());
        game.StepSeconds(0.5f);
        EXPECT_TRUE(chest->enabled());
        EXPECT_FLOAT_EQ(chest->progress->value(), 0.0f);
        EXPECT_FLOAT_EQ(ScaleX(chest->no), 0.0f);  // the decline comes a while later
        EXPECT_NE(chest->chest->localPosition(), rest);
        game.StepSeconds(1.5f);
        EXPECT_FLOAT_EQ(ScaleX(chest->no), 1.0f);
        EXPECT_EQ(game.state(), GameState::Mystery);  // waiting for the player
    }
}

TEST(MysteryStateTest, TheChestGivesFirstSwordsBeforeOthersAndNeverAnAdOnlyOne) {
    // Several draws of the shared generator, so that a chest choosing among all locked swords
    // would show.
    const struct {
        // When true, the first swords are unlocked beforehand and the choice has to move on to the
        // others.
        bool firstOnesHad;
        int seed;
    } rows[] = {{false, 1}, {false, 2}, {false, 3}, {false, 4}, {false, 5}, {true, 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << (row.firstOnesHad ? "first ones had" : "all locked")
                                        << ", seed " << row.seed);
        // Level 3 is the last of four steps, so this level fills the chest. NoAd 1 lets the prize
        // follow the press without an ad to wait for.
        GameFixture game({{"Level", 3}, {"NoAd", 1}});
        game.Step();
        UseChest(game);
        Shop* swords = game->swords;
        std::vector<int> first = Positions(swords, [](const Product& p) { return p.isFirst; });
        // The plain swords: not among the first ones, not ad-only and not free from the start.
        std::vector<int> open = Positions(
            swords, [](const Product& p) { return !p.isFirst && !p.onlyRV && !p.isFree; });
        ASSERT_FALSE(first.empty());
        ASSERT_FALSE(open.empty());
        std::vector<int> expected = first;
        if (row.firstOnesHad) {
            // One plain sword and the ad-only ones stay locked: the plain one must come.
            std::string kept = At(swords, open.back())->id;
            // The predicate names what stays locked. Keeping the ad-only swords locked leaves the
            // chest a wrong choice to make.
            UnlockAllBut(swords, [&](const Product& p) { return p.onlyRV || p.id == kept; });
            expected = {open.back()};
        }
        // Read after the unlocking above, so that only the chest's own gift shows as a difference.
        std::vector<int> before = Unlocked(swords);

        OfferFullChest(game);
        // Seeded right before the press, so random draws made while the chest filled cannot shift
        // the choice.
        Random::InitState(row.seed);
        ASSERT_TRUE(game.Press("MysteryState/open"));
        EXPECT_FALSE(ActiveSelf(game->mystery->buttons));
        Button* shopButton = game->info->swordShop;
        EXPECT_TRUE(Active(shopButton));
        // The shop button is shown during the giving but cannot be pressed. It must be pressable
        // again once hidden, or the menu would get back a dead button.
        EXPECT_FALSE(shopButton->interactable());
        game.StepSeconds(2.7f);

        std::vector<int> after = Unlocked(swords);
        ASSERT_EQ(after.size(), before.size() + 1);
        // Stays -1 if nothing new is found, which matches no expected position and fails the
        // check.
        int won = -1;
        for (int i : after)
            if (std::find(before.begin(), before.end(), i) == before.end()) won = i;
        EXPECT_NE(std::find(expected.begin(), expected.end(), won), expected.end()) << won;
        EXPECT_EQ(swords->index(), won);
        // The level in the event counts from one and is padded to three digits, so stored level 3
        // reads level004.
        EXPECT_EQ(game.CountAnalytics("Sword:Mystery:level004"), 1);
        game.StepSeconds(0.3f);
        EXPECT_FALSE(ActiveSelf(shopButton->transform()));
        EXPECT_TRUE(shopButton->interactable());
        game.StepSeconds(0.9f);
        EXPECT_FALSE(Active(game->mystery));
        EXPECT_EQ(Data::level(), 4);
        EXPECT_FLOAT_EQ(game->info->mysteryProgress->fillAmount(), 0.0f);
    }
}

TEST(MysteryStateTest, WithNoSwordLeftTheChestPaysExactly100000AndSendsNothing) {
    GameFixture game({{"Level", 3}, {"NoAd", 1}, {"Money", 5000}});
    game.Step();
    UseChest(game);
    // Only ad-only swords stay locked, so the chest has nothing it may give and pays 100000 on top
    // of the 5000.
    UnlockAllBut(game->swords, [](const Product& p) { return p.onlyRV; });
    std::vector<int> before = Unlocked(game->swords);

    OfferFullChest(game);
    ASSERT_TRUE(game.Press("MysteryState/open"));
    // Counted after the press, so events sent by the opening itself are left out and just those of
    // the payout are searched.
    size_t sent = game.analytics.size();
    game.StepSeconds(2.6f);
    EXPECT_EQ(Data::money(), 105000);
    EXPECT_EQ(Unlocked(game->swords), before);  // ad-only swords are never given
    for (size_t i = sent; i < game.analytics.size(); ++i) {
        EXPECT_EQ(game.analytics[i].find("\"resource\""), std::string::npos) << game.analytics[i];
        EXPECT_EQ(game.analytics[i].find("Earned"), std::string::npos) << game.analytics[i];
        EXPECT_EQ(game.analytics[i].find("Sword:"), std::string::npos) << game.analytics[i];
    }
    game.StepSeconds(1.0f);
    EXPECT_EQ(Data::level(), 4);
    EXPECT_FLOAT_EQ(game->info->mysteryProgress->fillAmount(), 0.0f);
}

TEST(MysteryStateTest, DecliningLeavesAnEmptyChestAndASecondTapDoesNothing) {
    GameFixture game({{"Level", 3}, {"NoAd", 1}});
    game.Step();
    UseChest(game);
    std::vector<int> before = Unlocked(game->swords);
    OfferFullChest(game);

    ASSERT_TRUE(game.Press("MysteryState/no"));
    EXPECT_FALSE(game->mystery->enabled());
    // The result is ignored because the press may be refused. What matters is that the level below
    // moves on by one and not two.
    game.Press("MysteryState/no");  // while the panel leaves
    game.StepSeconds(1.0f);
    EXPECT_FALSE(Active(game->mystery));
    EXPECT_EQ(Data::level(), 4);  // the next level came exactly once
    EXPECT_EQ(Unlocked(game->swords), before);
    EXPECT_FLOAT_EQ(game->info->mysteryProgress->fillAmount(), 0.0f);
}

TEST(MysteryStateTest, AClosedAdGivesNothingAndTheButtonsReactAgainAsItCloses) {
    GameFixtureOptions options;
    // NoAd is not set here, so opening the chest has to go through the ad.
    options.stored = {{"Level", 3}};
    options.services.ads.mode = AdMode::Close;
    GameFixture game(options);
    game.Step();
    UseChest(game);
    std::vector<int> before = Unlocked(game->swords);
    OfferFullChest(game);

    ASSERT_TRUE(game.Press("MysteryState/open"));
    EXPECT_FALSE(game->mystery->enabled());
    game.StepSeconds(0.3f);  // the card is up
    EXPECT_FALSE(game->mystery->enabled());
    // Two looks bracket the ad's closing: no taps 0.3 s after the press, taps again by 0.6 s, with
    // the chest still on offer.
    game.StepSeconds(0.3f);
    EXPECT_TRUE(game->mystery->enabled());
    EXPECT_TRUE(ActiveSelf(game->mystery->buttons));
    EXPECT_EQ(Unlocked(game->swords), before);
    EXPECT_EQ(game.state(), GameState::Mystery);
}
