/*
 * Presses the menu's two upgrade buttons in a running game and checks the price, the stored value,
 * the label and the effect on the player's sword or the level's finish. Each test starts from
 * stored values, lets the menu settle and then presses. Paying by money changes the stored value
 * at once, but the sword and labels follow only when the money lands, so the checks stand on both
 * sides of a time step. Without enough money the same press leads to the rewarded ad.
 */
#include <gtest/gtest.h>

#include <climits>

#include "EconomyFixture.h"
#include "core/Data.h"
#include "economy/FactorUp.h"
#include "economy/PowerUp.h"
#include "level/Level.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "runner/Control.h"
#include "runner/Finish.h"
#include "runner/Player.h"
#include "runner/Sword.h"
#include "screens/MenuState.h"

using EconomyTest::Shown;
using EconomyTest::With;

namespace {
// The menu of a stored level from 1 on, with its buttons popped in.
struct Menu {
    GameFixture game;
    PowerUp* power = nullptr;
    FactorUp* factor = nullptr;

    explicit Menu(std::map<std::string, int32_t> stored, AdMode mode = AdMode::Earn)
        : game(With(std::move(stored), {}, mode)) {
        // The buttons are taken from the menu only after this half second, so the tests never
        // press one that is still popping in.
        game.StepSeconds(0.5f);
        power = game->menu->powerUp;
        factor = game->menu->factorUp;
    }
    int swordPower() { return game->player->sword->power; }
};
}  // namespace

TEST(UpgradeTest, PowerOneWithTwoThousandPaysWithMoneyOnceForTwoPresses) {
    Menu m({{"Level", 1}, {"Money", 2000}, {"Power", 1}});
    Label* cost = m.power->costLabel;
    EXPECT_EQ(cost->text, "$2\u00A0000");
    EXPECT_TRUE(Shown(cost));
    EXPECT_FALSE(Shown(m.power->adIcon));
    EXPECT_EQ(m.power->powerLabel->text, "1");
    // The bar starts empty at power 1 and is full at 10, so it shows (power - 1) / 9: 0 here and
    // 1/9 after the upgrade.
    EXPECT_FLOAT_EQ(m.power->progressBar->fillAmount(), 0.0f);
    ASSERT_EQ(m.swordPower(), 1);

    ASSERT_TRUE(m.game.Press("MenuState/powerUp"));
    EXPECT_EQ(Data::money(), 0);
    EXPECT_EQ(Data::power(), 2);   // paid and raised in the same step
    EXPECT_EQ(m.swordPower(), 1);  // shown when the spent money lands
    EXPECT_FALSE(Control::active());
    // The second press falls while the first payment is still in flight. It must not raise the
    // power again, charge money or start an ad.
    ASSERT_TRUE(m.game.Press("MenuState/powerUp"));
    m.game.StepSeconds(0.6f);

    EXPECT_EQ(Data::power(), 2);
    EXPECT_EQ(Data::money(), 0);
    EXPECT_EQ(m.swordPower(), 2);
    EXPECT_EQ(m.power->powerLabel->text, "2");
    EXPECT_EQ(cost->text, "$4\u00A0000");
    // The next price is already written to the label, but with no money left the label is hidden
    // and the ad marker takes its place.
    EXPECT_FALSE(Shown(cost));
    EXPECT_TRUE(Shown(m.power->adIcon));
    EXPECT_FLOAT_EQ(m.power->progressBar->fillAmount(), 1.0f / 9.0f);
    EXPECT_TRUE(Control::active());
    EXPECT_TRUE(m.power->enabled());
    EXPECT_EQ(m.game.CountAnalytics("Spent:Length:"), 1);

    // The next player starts from the stored power.
    m.game->Menu();
    EXPECT_EQ(m.swordPower(), 2);
}

TEST(UpgradeTest, AtTheMaximumThePressOnlyGivesFeedback) {
    // Money is plentiful, so only the maximum, 10 for power and 50 for the factor, can stop the
    // upgrade.
    Menu m({{"Level", 2}, {"Money", 10000000}, {"Power", 10}, {"Factor", 50}});
    for (UpgradeButton* button :
         {static_cast<UpgradeButton*>(m.power), static_cast<UpgradeButton*>(m.factor)}) {
        EXPECT_EQ(button->costLabel->text, "MAX");
        EXPECT_TRUE(Shown(button->costLabel));
        EXPECT_FALSE(Shown(button->adIcon));
        EXPECT_FLOAT_EQ(button->progressBar->fillAmount(), 1.0f);
    }
    ASSERT_TRUE(m.game.Press("MenuState/powerUp"));
    ASSERT_TRUE(m.game.Press("MenuState/factorUp"));
    // Unlike a purchase, a press at the maximum does not switch the controls off, not even for a
    // moment.
    EXPECT_TRUE(Control::active());
    m.game.StepSeconds(0.6f);
    EXPECT_EQ(Data::power(), 10);
    EXPECT_EQ(Data::factor(), 50);
    EXPECT_EQ(Data::money(), 10000000);
    EXPECT_TRUE(m.power->enabled());
}

TEST(UpgradeTest, AnUnaffordableUpgradeGoesThroughTheRewardedAd) {
    struct Case {
        const char* name;
        bool noAds;
        AdMode mode;
        // The power right after the press and after the ad has had time to end. With ads off the
        // reward comes at once, without the wait.
        int powerAtOnce, powerAfter;
    };
    const Case cases[] = {{"ads off", true, AdMode::Earn, 2, 2},
                          {"ad closed", false, AdMode::Close, 1, 1},
                          {"ad watched", false, AdMode::Earn, 1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first power upgrade costs 2000, so 1999 is one short of it.
        Menu m({{"Level", 1}, {"Money", 1999}, {"Power", 1}, {"NoAd", c.noAds ? 1 : 0}}, c.mode);
        EXPECT_TRUE(Shown(m.power->adIcon));
        EXPECT_FALSE(Shown(m.power->costLabel));
        ASSERT_TRUE(m.game.Press("MenuState/powerUp"));
        EXPECT_EQ(Data::power(), c.powerAtOnce);
        m.game.StepSeconds(2.1f);
        EXPECT_EQ(Data::power(), c.powerAfter);
        // The ad stands in for the whole price; the money at hand is not touched.
        EXPECT_EQ(Data::money(), 1999);
        EXPECT_TRUE(m.power->enabled());
        EXPECT_TRUE(Control::active());
    }
}

TEST(UpgradeTest, TheFactorUpgradeLeavesABonusLevelsFinishAlone) {
    for (int level : {3, 9}) {
        SCOPED_TRACE(level);
        // Level 9 is a bonus level; its offer is taken already, so the menu is free.
        Menu m({{"Level", level}, {"Money", 1000}, {"Factor", 20}, {"UnlockedLevel", level}});
        bool bonus = level == 9;
        ASSERT_EQ(m.game->level->isBonus, bonus);
        Finish* finish = m.game->level->finish;
        // An ordinary level's finish takes its count from the stored factor, while a bonus level
        // uses its fixed number.
        EXPECT_EQ(finish->factorsCount, bonus ? Level::bonusFactors : 20);
        EXPECT_EQ(m.factor->levelLabel->text, "X20");
        ASSERT_TRUE(m.game.Press("MenuState/factorUp"));
        m.game.StepSeconds(0.6f);
        EXPECT_EQ(Data::factor(), 21);
        EXPECT_EQ(Data::money(), 0);
        // The upgrade reaches the finish already built for level 3, which goes from 20 to 21. On
        // level 9 only the stored factor and the label move.
        EXPECT_EQ(finish->factorsCount, bonus ? Level::bonusFactors : 21);
        EXPECT_EQ(m.factor->levelLabel->text, "X21");
        EXPECT_EQ(m.factor->costLabel->text, "$2\u00A0000");
        EXPECT_EQ(m.game.CountAnalytics("Spent:Blocks:"), 1);
    }
}

TEST(UpgradeTest, PricesFollowTheirTablesAndNeverWrap) {
    Menu m({{"Level", 1}});
    struct Case {
        UpgradeButton* button;
        int value;
        // 64 bits are needed because the largest factor price does not fit in 32.
        int64_t price;
    };
    // Power prices double from 2000, so power 9 costs 2000 * 256 = 512000, and they stop at
    // INT32_MAX. Factor prices grow by 1000 a step, (value - 19) * 1000, so 49 costs 30000 and
    // INT32_MAX gives 2147483628000 without wrapping.
    const Case cases[] = {{m.power, 1, 2000},    {m.power, 2, 4000},
                          {m.power, 9, 512000},  {m.power, 40, INT32_MAX},
                          {m.factor, 20, 1000},  {m.factor, 21, 2000},
                          {m.factor, 49, 30000}, {m.factor, INT32_MAX, 2147483628000LL}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(c.button->PriceFor(c.value), c.price);
    }
    // What the label shows is clamped to 32 bits.
    Data::setPower(40);
    // The power is stored directly, past its maximum of 10 and without a press, so the cost is
    // refreshed by hand before the price is read.
    m.power->UpdateCost();
    EXPECT_EQ(m.power->price(), INT32_MAX);
}
