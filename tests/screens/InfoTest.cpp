/*
 * Tests the top bar: the money counter with its flying labels, the level caption, and which parts
 * are visible in each state. Money lives in two places, the stored balance and the counter's text.
 * Earning changes the balance first and the text when the label lands, while spending changes both
 * at once and calls back when the price lands. Tests that set up data by hand call the matching
 * update method afterwards, so that the bar shows it.
 */
#include "screens/Info.h"

#include <gtest/gtest.h>

#include <vector>

#include "ScreenFixture.h"
#include "core/Config.h"
#include "core/Data.h"
#include "level/Level.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "screens/CompleteState.h"
#include "screens/MysteryState.h"

using ScreenTest::Active;
using ScreenTest::Grouped;

namespace {
// The first level's start seeds the balance from the tuning, so tests set theirs afterwards.
void SetMoney(GameFixture& game, int money) {
    game.Step();
    Data::setMoney(money);
    // Brings the counter in line with the balance, so that later changes to its text come from the
    // call under test.
    game->info->UpdateMoney();
}

// Labels under one parent whose text is `text` (the spending copies).
int CountLabels(Transform* parent, const std::string& text) {
    int count = 0;
    for (Transform* child : parent->children())
        if (Label* l = child->gameObject()->GetComponent<Label>(); l && l->text == text) ++count;
    return count;
}
}  // namespace

TEST(InfoTest, EarningStoresAtOnceAndTheCounterCatchesUpWhenTheLabelLands) {
    GameFixture game;
    SetMoney(game, 1000);
    Info* info = game->info;
    Label* label = game->complete->money;
    Vector3 start = label->transform()->localPosition();
    // The size at which the complete screen leaves its reward after counting, so the flight starts
    // as it does in play.
    label->transform()->setLocalScale(Vector3::one() * 1.5f);

    info->AddMoney("Complete", 500, label, 0.5f);
    EXPECT_EQ(Data::money(), 1500);
    EXPECT_EQ(game.CountAnalytics("Earned:Complete:level001"), 1);
    // The flight takes 0.5 s: at 0.45 s the counter must still show the old sum, although the
    // balance already holds the new one.
    game.StepSeconds(0.45f);
    EXPECT_EQ(info->money->text, Grouped("1", "000"));
    EXPECT_TRUE(label->gameObject()->activeSelf());
    EXPECT_LT(label->transform()->localScale().x, 1.5f);

    game.StepSeconds(0.1f);
    EXPECT_EQ(info->money->text, Grouped("1", "500"));
    EXPECT_FALSE(label->gameObject()->activeSelf());
    // The label itself flies, not a copy, so it has to be hidden and put back in its place for the
    // next time it is shown.
    EXPECT_EQ(label->transform()->localPosition(), start);
    EXPECT_NE(info->money->transform()->localScale().x, 1.0f);  // bumping
    game.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(info->money->transform()->localScale().x, 1.0f);
}

TEST(InfoTest, TwoSpendingsInOneFrameEachFlyTheirOwnCopyAndCallBackOnce) {
    GameFixture game;
    SetMoney(game, 3000);
    Info* info = game->info;
    // Two labels under one parent, so that both copies can be counted in the same place. The
    // prices differ so that each copy can be told from the other.
    Label* first = game->complete->factor;
    Label* second = game->complete->title;
    Transform* parent = first->transform()->parent();
    int firstCalls = 0, secondCalls = 0;

    info->RemoveMoney("Length", 1000, first, [&] { ++firstCalls; });
    info->RemoveMoney("Fever", 500, second, [&] { ++secondCalls; });
    // Both sums are taken at once, 3000 - 1000 - 500 = 1500, so a second purchase in the same
    // frame already sees the lower balance.
    EXPECT_EQ(Data::money(), 1500);
    // The counter groups; the flying price is plain digits.
    EXPECT_EQ(info->money->text, Grouped("1", "500"));
    EXPECT_EQ(CountLabels(parent, "$1000"), 1);
    EXPECT_EQ(CountLabels(parent, "$500"), 1);
    EXPECT_EQ(game.CountAnalytics("Spent:Length:level001"), 1);
    EXPECT_EQ(game.CountAnalytics("Spent:Fever:level001"), 1);

    // The flight lasts between 0.4 s and 0.6 s. Before it ends neither callback has run; after it
    // both have, and the copies are gone.
    game.StepSeconds(0.4f);
    EXPECT_EQ(firstCalls + secondCalls, 0);
    game.StepSeconds(0.2f);
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 1);
    EXPECT_EQ(CountLabels(parent, "$1000") + CountLabels(parent, "$500"), 0);
    EXPECT_NE(first->transform()->localScale().x, 1.0f);  // the price label is punched
    // Another second gives a callback that repeats the time to show itself.
    game.StepSeconds(1.0f);
    EXPECT_EQ(firstCalls + secondCalls, 2);
}

TEST(InfoTest, HasMoneyAcceptsExactlyTheBalanceAndRefusesWithABump) {
    const struct {
        // The limit is inclusive: 1000 can be spent from a balance of 1000, and 1001 cannot.
        int amount;
        bool has;
    } rows[] = {{999, true}, {1000, true}, {1001, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.amount);
        GameFixture game;
        SetMoney(game, 1000);
        Transform* counter = game->info->money->transform();
        EXPECT_EQ(game->info->HasMoney(row.amount), row.has);
        game.StepSeconds(0.1f);
        // The counter is bumped only on a refusal, so its scale is off 1 in exactly that case.
        // Asking does not change the balance.
        EXPECT_EQ(counter->localScale().x != 1.0f, !row.has);
        EXPECT_EQ(Data::money(), 1000);
    }
}

TEST(InfoTest, RepeatedBumpsNeverAddUp) {
    GameFixture game;
    SetMoney(game, 10);
    float largest = 0.0f;
    for (int i = 0; i < 30; ++i) {
        // Each refusal comes one frame after the last, while the previous bump is still running.
        // If a new bump started from the current size the scale would climb with every call; the
        // largest value seen must stay that of a single bump.
        game->info->HasMoney(100);
        game.Step();
        largest = std::max(largest, game->info->money->transform()->localScale().x);
    }
    EXPECT_LE(largest, 1.26f);
}

TEST(InfoTest, CaptionCountsFromOneAndNamesBonusLevels) {
    const struct {
        // The stored level counts from zero, so 6 is shown as 7.
        int stored;
        bool bonus;
        const char* caption;
    } rows[] = {{0, false, "Level 1"}, {6, true, "Bonus 7"}, {6, false, "Level 7"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.caption);
        GameFixture game({{"Level", row.stored}});
        game.Step();
        // Set after the first step, when the level exists, and followed by a redraw because the
        // caption was written before the change.
        game->level->isBonus = row.bonus;
        game->info->UpdateLevel();
        EXPECT_EQ(game->info->level->text, row.caption);
    }
}

TEST(InfoTest, MysteryIndicatorNeedsTheSecondLevelAndTheChestFlow) {
    const struct {
        // A stored 1 is the second level, the earliest at which the indicator can show. With
        // showUnlock set it stays hidden on later levels too.
        int stored, showUnlock;
        bool shown;
    } rows[] = {{0, 0, false}, {1, 0, true}, {1, 1, false}, {5, 1, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.stored << " " << row.showUnlock);
        GameFixture game({{"Level", row.stored}});
        game.Step();
        // Changed once the game is running, so UpdateState has to decide the visibility again.
        Config::data().showUnlock = row.showUnlock;
        game->info->UpdateState();
        EXPECT_EQ(game->info->mystery->gameObject()->activeSelf(), row.shown);
        if (row.shown) {
            EXPECT_FLOAT_EQ(game->info->mysteryProgress->fillAmount(), 0.25f);
        }
        // Starting the run hides the indicator in all rows, including the one where it was shown.
        game->Run();
        EXPECT_FALSE(game->info->mystery->gameObject()->activeSelf());
    }
}

TEST(InfoTest, CreativeModeHidesTheWholeBarInEveryState) {
    GameFixture::Options options;
    options.creative = true;
    // Past the second level, where the mystery indicator could show in a normal game, so its
    // absence here is not owed to a new player's progress.
    options.stored = {{"Level", 4}};
    GameFixture game(options);
    game.Step();
    Info* info = game->info;
    // Settings and mystery are checked through the hierarchy, so an inactive parent counts as
    // hidden as well.
    auto hidden = [info] {
        return !Active(info->level) && !Active(info->money) &&
               !info->settings->gameObject()->activeInHierarchy() && !Active(info->swordShop) &&
               !Active(info->characterShop) && !info->mystery->gameObject()->activeInHierarchy();
    };
    EXPECT_TRUE(hidden());
    game->Run();
    EXPECT_TRUE(hidden());
    game->Complete();
    EXPECT_TRUE(hidden());
}

TEST(InfoTest, TheRunHidesMoneyAndShopsAndTheCompleteScreenShowsMoney) {
    GameFixture game({{"Level", 4}});
    game.Step();
    Info* info = game->info;
    EXPECT_TRUE(Active(info->money));
    EXPECT_TRUE(Active(info->level));
    EXPECT_TRUE(info->settings->gameObject()->activeInHierarchy());
    // The run clears away money and shops but keeps the level caption. The money comes back on the
    // complete screen, where the reward flies to it.
    game->Run();
    EXPECT_FALSE(Active(info->money));
    EXPECT_FALSE(Active(info->swordShop));
    EXPECT_FALSE(Active(info->characterShop));
    EXPECT_TRUE(Active(info->level));
    game->Complete();
    EXPECT_TRUE(Active(info->money));
}
