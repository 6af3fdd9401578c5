// Money at the top and bottom of its 32-bit range, through the ways the game pays and charges:
// the developer panel's gift, the chest's coins, a multiplied level reward, a reward left
// pending by a quit, and a long random run of earnings and spendings. The balance must stop at
// the limit, never wrap, and the counter must show what is stored.
#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "GameFixture.h"
#include "core/Config.h"
#include "core/Data.h"
#include "core/Product.h"
#include "economy/Shop.h"
#include "platform/input/Input.h"
#include "platform/text/Text.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiPaths.h"
#include "runner/Player.h"
#include "screens/CompleteState.h"
#include "screens/Info.h"
#include "screens/MysteryState.h"

namespace {
constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
constexpr int64_t kMin = std::numeric_limits<int32_t>::min();

int64_t Clamp(int64_t value) { return value < kMin ? kMin : value > kMax ? kMax : value; }

std::string Shown(int64_t amount) { return Text::N0(amount, Config::data().culture); }

// The stored balance, the cached one and the counter agree.
void ExpectBalance(GameFixture& game, int64_t expected) {
    EXPECT_EQ(Data::money(), expected);
    EXPECT_EQ(game.store.Get("Money", 0), expected);
    EXPECT_EQ(game->info->money->text, Shown(expected));
}
}  // namespace

TEST(MoneyBoundsTest, DeveloperMoneyStopsAtTheTop) {
    for (int64_t start : {kMax - 250000, kMax - 1, kMax}) {
        SCOPED_TRACE(testing::Message() << "from " << start);
        GameFixture game({{"Level", 5}, {"Money", static_cast<int32_t>(start)}});
        game.Step();
        for (int press = 1; press <= 4; ++press) {
            Input::injector().KeyTap(Key::M);
            game.Step();
            ExpectBalance(game, std::min(kMax, start + press * int64_t{100000}));
        }
    }
}

TEST(MoneyBoundsTest, ChestCoinsStopAtTheTop) {
    GameFixture game({{"Level", 3}, {"NoAd", 1}, {"Money", static_cast<int32_t>(kMax - 30000)}});
    game.Step();
    // Nothing left to give but the coins: every character and every sword but ad-only ones.
    for (Shop* shop : {game->skins, game->swords})
        for (const Template& t : shop->products)
            if (const Product* p = t.prototype<Product>();
                p && !(shop == game->swords && p->onlyRV))
                Data::Set(p->id, 1);
    Config::data().showUnlock = 0;
    Config::data().mysteryLevels = 4;
    game->AfterComplete();
    game.StepSeconds(3.1f);
    ASSERT_TRUE(game.Press("MysteryState/open"));
    game.StepSeconds(2.6f);
    ExpectBalance(game, kMax);
}

// A reward counted up to the limit, multiplied, promised and paid onto a balance near the top.
TEST(MoneyBoundsTest, MultipliedRewardStopsAtTheTop) {
    GameFixture game({{"Level", 1}, {"Money", static_cast<int32_t>(kMax - 10)}});
    game.Step();
    game->Run();
    game.Step();
    game->player->score = static_cast<int>(kMax / 2 + 1);
    game->player->factor = 3;
    game->Complete();
    EXPECT_EQ(Data::levelMoney(), kMax);
    game.StepSeconds(4.0f);
    CompleteState* screen = game->complete;
    EXPECT_EQ(screen->reward(), kMax);
    Tween::Kill(screen->adBonus);
    screen->adBonus->setValue(0.5f);  // the middle: the largest multiplier
    game.Step();
    ASSERT_TRUE(game.Press("CompleteState/doubleButton"));
    EXPECT_EQ(screen->doubleMoney->text, Shown(kMax));  // no more than it can pay
    game.StepSeconds(1.5f);
    EXPECT_EQ(screen->reward(), kMax);
    EXPECT_EQ(Data::money(), kMax);
    EXPECT_EQ(game.store.Get("Money", 0), kMax);
}

// A completion left unpaid by a quit is paid at the next start, onto any stored balance.
TEST(MoneyBoundsTest, PendingRewardAtStartStaysInRange) {
    const struct {
        int64_t money, pending, expected;
    } rows[] = {{kMax, kMax, kMax}, {kMax - 5, 10, kMax}, {kMin, kMin, kMin}, {kMin, kMax, -1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.money << " + " << row.pending);
        GameFixture game({{"Level", 5},
                          {"Money", static_cast<int32_t>(row.money)},
                          {"LevelMoney", static_cast<int32_t>(row.pending)},
                          {"LevelComplete", 1}});
        game.Step();
        ExpectBalance(game, row.expected);
    }
}

// A million earnings and spendings through the top bar, as the screens make them: an earning is
// paid at once; a spending is made only when the balance covers it. Prices from remote tuning may
// be anything, negative ones included. The balance follows 64-bit sums clamped to 32 bits.
TEST(MoneyBoundsTest, AMillionEarningsAndSpendingsNeverWrap) {
    GameFixture game({{"Level", 5}, {"Money", 0}});
    game.Step();
    Info* info = game->info;
    const uint64_t seed = 20261223;
    std::mt19937_64 random(seed);
    auto amount = [&random]() -> int64_t {
        switch (random() % 8) {
            case 0:
                return kMax;
            case 1:
                return static_cast<int64_t>(random() % (kMax + 1));
            case 2:
                return -static_cast<int64_t>(random() % 1000);  // a negative remote price
            case 3:
                return kMin;
            default:
                return static_cast<int64_t>(random() % 100000);
        }
    };
    int64_t model = 0;
    int atTop = 0, refused = 0;
    for (int op = 0; op < 1000000; ++op) {
        int64_t a = amount();
        int32_t value = static_cast<int32_t>(a);
        switch (random() % 3) {
            case 0:
                info->AddMoney(value);
                model = Clamp(model + value);
                break;
            case 1:
                // A pending reward, paid at start as the game does it.
                Data::setMoney(int64_t(Data::money()) + value);
                info->UpdateMoney();
                model = Clamp(model + value);
                break;
            default:
                if (info->HasMoney(value)) {
                    int64_t before = model;
                    info->RemoveMoney("Bounds", value, nullptr, {});
                    model = Clamp(model - value);
                    if (before >= 0 && value >= 0 && model < 0) {
                        ADD_FAILURE() << "a covered spending went below zero at " << op;
                        return;
                    }
                } else {
                    ++refused;
                }
        }
        if (model == kMax) ++atTop;
        if (Data::money() != model || game.store.Get("Money", 0) != model ||
            info->money->text != Shown(model)) {
            ADD_FAILURE() << "operation " << op << " (seed " << seed << "): balance "
                          << Data::money() << ", stored " << game.store.Get("Money", 0)
                          << ", shown " << info->money->text << ", expected " << model;
            return;
        }
        // A frame now and then, as a player could not spend faster than frames go by: the
        // counter's bumps and the analytics lines do not pile up.
        if (op % 500 == 499) {
            game.analytics.clear();
            game.Step();
        }
    }
    EXPECT_GT(atTop, 0);  // the run did reach the limit, and came back from it
    EXPECT_GT(refused, 0);
}

// The level counter at the top (a save edited or damaged behind a valid checksum): a pending
// completion cannot push it past the limit, and the game builds, plays and finishes that level,
// through the reward screens, back to the menu.
TEST(MoneyBoundsTest, LevelCounterAtTheTopStillPlays) {
    GameFixture game({{"Level", static_cast<int32_t>(kMax)},
                      {"LevelComplete", 1},
                      {"Money", static_cast<int32_t>(kMax)}});
    game.Step(3);
    EXPECT_EQ(Data::level(), kMax);
    ASSERT_EQ(game.state(), GameState::Menu);
    game->Run();
    game.Step(30);
    game->player->score = 10;
    game->Complete();
    game.StepSeconds(4.0f);
    ASSERT_TRUE(game.Press("CompleteState/doubleButton"));
    // Whatever reward screen follows, turn its offer down until the menu is back.
    for (int second = 0; second < 30 && game.state() != GameState::Menu; ++second) {
        for (const char* no : {"UnlockState/no", "MysteryState/no", "SkinState/no"})
            if (UiPaths::CanPress(no)) game.Press(no);
        game.StepSeconds(1.0f);
    }
    EXPECT_EQ(game.state(), GameState::Menu);
    EXPECT_EQ(Data::level(), kMax);
    EXPECT_EQ(Data::money(), kMax);
}
