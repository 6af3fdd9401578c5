#include "services/Rate.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "AnalyticsLines.h"
#include "GameFixture.h"
#include "core/Data.h"
#include "platform/haptics/Haptics.h"
#include "platform/scene/GameObject.h"
#include "services/Settings.h"

namespace {
struct RateFixture {
    explicit RateFixture(std::map<std::string, int32_t> stored = {}) : game(std::move(stored)) {
        game->rate->levels = {3, 8};
        game.Step();
    }
    bool shown() const { return game.scene.game->rate->gameObject()->activeSelf(); }
    void MenuAt(int level) {
        Data::setLevel(level);
        game->Menu();
    }
    int Reviews() const { return game.CountAnalytics("\"service\":\"review\""); }
    int RateEvents() const {
        auto events = GameEvents(game.analytics);
        return static_cast<int>(std::count_if(events.begin(), events.end(), [](const auto& e) {
            return e.rfind("design Settings:Rate:", 0) == 0;
        }));
    }

    GameFixture game;
};
}  // namespace

// Offered on a listed level once, not again on a retry, and again on the next listed level when
// it was dismissed.
TEST(RateTest, OfferedOncePerListedLevelUntilAccepted) {
    RateFixture r({{"Level", 2}});
    EXPECT_FALSE(r.shown());
    r.MenuAt(3);
    ASSERT_TRUE(r.shown());
    EXPECT_EQ(Data::rateShowed(), 3);
    EXPECT_TRUE(r.game.Press("Rate/later"));
    EXPECT_FALSE(r.shown());
    EXPECT_FALSE(Data::rated());

    r.game->Retry();
    EXPECT_FALSE(r.shown());
    r.MenuAt(5);
    EXPECT_FALSE(r.shown());
    r.MenuAt(8);
    ASSERT_TRUE(r.shown());

    EXPECT_TRUE(r.game.Press("Rate/rate"));
    EXPECT_FALSE(r.shown());
    EXPECT_TRUE(Data::rated());
    EXPECT_EQ(r.Reviews(), 1);
    EXPECT_EQ(r.RateEvents(), 1);

    // Accepted once: never again, whatever the levels.
    r.game->rate->levels = {3, 8, 12};
    Data::setRateShowed(0);
    for (int level : {3, 8, 12}) {
        r.MenuAt(level);
        EXPECT_FALSE(r.shown()) << level;
    }
}

TEST(RateTest, ShowWithoutDialogAcceptsAtOnce) {
    RateFixture r({{"Level", 4}});
    r.game->rate->Show(false);
    EXPECT_FALSE(r.shown());
    EXPECT_TRUE(Data::rated());
    EXPECT_EQ(Data::rateShowed(), 4);
    EXPECT_EQ(r.Reviews(), 1);
}

// Rating from the settings records the level, so the prompt is not offered on it.
TEST(RateTest, RatingFromTheSettingsRecordsTheLevel) {
    RateFixture r({{"Level", 3}});
    ASSERT_TRUE(r.shown());
    r.game->rate->Close();
    r.game->settings->Show();
    r.game.StepSeconds(0.5f);
    Data::setRateShowed(0);
    Haptics::ResetCounts();
    r.game->settings->Rate();
    EXPECT_EQ(Data::rateShowed(), 3);
    EXPECT_TRUE(Data::rated());
    EXPECT_EQ(r.Reviews(), 1);
    // Two clicks in a row: the second pulse falls inside the haptic limit.
    EXPECT_EQ(Haptics::count(HapticType::LightImpact), 1);
    r.game->Retry();
    EXPECT_FALSE(r.shown());
}
