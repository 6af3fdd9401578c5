/*
 * Plays the sword reward screen inside the real scene, entering it through AfterComplete, the path
 * a finished level takes. The tests seed the stored index, step count and used flag, step game
 * time past the animations, press a button, and then compare the widgets, the stored values and
 * the level. The stored values are shared through Data, so they are written after the fixture
 * exists and before AfterComplete, which reads them and adds the level's step. The screen's own
 * closing is what starts the next level, so the level number shows whether the flow went on and
 * went on only once.
 */
#include "screens/UnlockState.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "RewardFixture.h"
#include "core/Config.h"
#include "platform/random/Random.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "runner/Control.h"
#include "runner/Player.h"
#include "runner/Sword.h"
#include "services/Ad.h"

using RewardTest::At;
using RewardTest::Positions;
using RewardTest::UnlockAllBut;
using ScreenTest::Active;
using ScreenTest::ScaleX;

namespace {
// The real scene with ads off (rewards come at once) and no character to give afterwards.
struct UnlockGame {
    // The frame stepped first puts the scene in place, since the helper and the two pointers below
    // reach into it. The characters are stored as had so that the skin screen does not come up
    // between this screen and the next level, which would hold back the level number the tests
    // read.
    explicit UnlockGame(std::map<std::string, int32_t> stored = {})
        : game(WithNoAds(std::move(stored))) {
        game.Step();
        RewardTest::NoCharactersToGive(game);
        unlock = game->unlock;
        swords = game->swords;
    }
    // Only the value 1 turns ads off, and it replaces any "NoAd" the caller passed. With it a
    // reward runs inside the button press, so a test can check its effect without stepping frames.
    static std::map<std::string, int32_t> WithNoAds(std::map<std::string, int32_t> stored) {
        stored["NoAd"] = 1;
        return stored;
    }
    // Positions of swords the screen may choose when nothing is preferred.
    std::vector<int> Lockable() {
        return Positions(swords, [](const Product& p) { return !p.isFree && !p.onlyRV; });
    }
    // The scale is compared exactly, so this turns true only once the buttons have finished
    // growing and the screen takes input again. A test must step past the fill and the buttons'
    // animation before asking.
    bool Offered() { return unlock->enabled() && ScaleX(unlock->buttons) == 1.0f; }

    GameFixture game;
    UnlockState* unlock = nullptr;
    Shop* swords = nullptr;
};

// A negative index gives false instead of reaching into the products, so an expectation of true
// also proves that some sword is chosen. Swords marked onlyRV count as not locked here because the
// screen must not choose them.
bool Locked(Shop* shop, int index) {
    Product* p = index >= 0 ? At(shop, index) : nullptr;
    return p && !p->unlocked() && !p->onlyRV;
}
}  // namespace

// Follows one sword through three levels with the default four steps: the first level stores 1,
// the rewarded step 2, the second level 3 and the third 4, which is full.
TEST(UnlockStateTest, DefaultTuningFillsByQuartersWithOneRewardedStepAndUnlocksAtFull) {
    UnlockGame t;
    GameFixture& game = t.game;
    UnlockState* unlock = t.unlock;
    std::vector<int> first = Positions(t.swords, [](const Product& p) { return p.isFirst; });
    // Stops here if the catalogue has no preferred sword, as the search below could then only
    // fail.
    ASSERT_FALSE(first.empty());

    // First level: a preferred sword, 0 to 25 %, the rewarded step offered.
    game->AfterComplete();
    EXPECT_EQ(game.state(), GameState::Unlock);
    EXPECT_FALSE(Control::active());
    int sword = UnlockState::index();
    EXPECT_NE(std::find(first.begin(), first.end(), sword), first.end());
    EXPECT_EQ(UnlockState::value(), 1);  // stored as it shows
    // The label starts from the steps held before this level, 0 of 4, while the stored value is
    // already 1. The text catches up during the fill, so 25% is read only after 1.05 seconds.
    EXPECT_EQ(unlock->percent->text, "0%");
    EXPECT_EQ(unlock->openText->text, "Fill +25%");
    EXPECT_FALSE(unlock->icon->sprite.empty());
    EXPECT_EQ(unlock->shadow->sprite, unlock->icon->sprite);
    game.StepSeconds(1.05f);
    EXPECT_EQ(unlock->percent->text, "25%");
    EXPECT_TRUE(t.Offered());

    // With ads off the reward is granted within the press, so the flag and the second step are
    // stored before any frame passes. The label needs another half second to run from 25% to 50%.
    ASSERT_TRUE(game.Press("UnlockState/open"));
    EXPECT_TRUE(UnlockState::used());
    EXPECT_EQ(UnlockState::value(), 2);
    game.StepSeconds(0.55f);
    EXPECT_EQ(unlock->percent->text, "50%");
    game.StepSeconds(1.0f);
    EXPECT_FALSE(Active(unlock));
    EXPECT_EQ(Data::level(), 1);

    // One step short of full: 75 %, nothing offered, it closes by itself.
    game->AfterComplete();
    // Two conditions hold the buttons back here: the rewarded step was already used, and 3 of 4 is
    // one step short. The table test further down tells the two apart.
    game.StepSeconds(1.05f);
    EXPECT_EQ(unlock->percent->text, "75%");
    EXPECT_FALSE(unlock->enabled());
    EXPECT_FLOAT_EQ(ScaleX(unlock->buttons), 0.0f);
    game.StepSeconds(1.0f);
    EXPECT_FALSE(Active(unlock));
    EXPECT_EQ(Data::level(), 2);

    // Full: "Unlock" although the rewarded step was used.
    game->AfterComplete();
    EXPECT_EQ(unlock->openText->text, "Unlock");
    game.StepSeconds(1.05f);
    EXPECT_EQ(unlock->percent->text, "100%");
    EXPECT_TRUE(t.Offered());
    ASSERT_TRUE(game.Press("UnlockState/open"));
    EXPECT_TRUE(At(t.swords, sword)->unlocked());
    EXPECT_EQ(t.swords->index(), sword);
    // The stored level is still 2 at the press, and the event shows it as 003. The next level
    // begins only after the screen has closed.
    EXPECT_EQ(game.CountAnalytics("Sword:Unlock:level003"), 1);
    game.StepSeconds(1.6f);
    EXPECT_FALSE(Active(unlock));
    // Winning the sword clears the steps and the used flag and picks another sword at once, so the
    // next level starts a fresh round from 0.
    EXPECT_EQ(UnlockState::value(), 0);
    EXPECT_FALSE(UnlockState::used());
    EXPECT_NE(UnlockState::index(), sword);
    EXPECT_TRUE(Locked(t.swords, UnlockState::index()));
    // The next level's runner carries the sword just won.
    ASSERT_TRUE(game->player && game->player->sword);
    EXPECT_EQ(game->player->sword->id, At(t.swords, sword)->id);
}

TEST(UnlockStateTest, TheFirstChoiceIsAFirstSwordWhateverTheDraw) {
    for (int seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        UnlockGame t;
        std::vector<int> first = Positions(t.swords, [](const Product& p) { return p.isFirst; });
        // Seeded after the scene has started, so that random draws made during start-up cannot
        // change what each seed gives the choice.
        Random::InitState(seed);
        t.game->AfterComplete();
        int chosen = UnlockState::index();
        EXPECT_NE(std::find(first.begin(), first.end(), chosen), first.end()) << chosen;
    }
}

// Each row stores the steps held before the level, and AfterComplete adds one. With six steps, a
// stored 1 becomes 2 and a stored 5 becomes 6, which is full. The extra step is worth 100 / 6 =
// 16.7, shown as 17.
TEST(UnlockStateTest, TheButtonsComeAtFullAndOnceForTheExtraStepButNeverOneStepShort) {
    const struct {
        int stored;
        bool used, offered;
        const char* caption;
    } rows[] = {{1, false, true, "Fill +17%"},   // step 2 of 6
                {1, true, false, "Fill +17%"},   // the extra step was taken
                {4, false, false, "Fill +17%"},  // step 5 of 6: the next level fills it
                {5, true, true, "Unlock"}};      // full
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.stored << (row.used ? " used" : ""));
        UnlockGame t;
        int sword = t.Lockable().front();
        // The stored sword has to be one the screen may still give; one already had would be
        // exchanged for another, and the index check below would fail.
        Data::Set("UnlockIndex", sword);
        Data::Set("UnlockValue", row.stored);
        Data::Set("UnlockUsed", row.used ? 1 : 0);
        // Set before AfterComplete because the caption is already worked out when that call
        // returns.
        Config::data().unlockLevels = 6;
        t.game->AfterComplete();
        EXPECT_EQ(UnlockState::index(), sword);
        // The caption is filled in even where the buttons stay hidden, so it is checked for the
        // rows without an offer too.
        EXPECT_EQ(t.unlock->openText->text, row.caption);
        t.game.StepSeconds(1.05f);
        EXPECT_EQ(t.Offered(), row.offered);
        t.game.StepSeconds(1.0f);
        EXPECT_EQ(Active(t.unlock), row.offered);  // otherwise it closed by itself
    }
}

TEST(UnlockStateTest, DecliningAtFullStartsOverOnAnotherSwordWhenThereIsOne) {
    for (bool onlyCandidate : {false, true}) {
        SCOPED_TRACE(onlyCandidate ? "the only candidate" : "several candidates");
        UnlockGame t;
        std::vector<int> lockable = t.Lockable();
        // The case with several candidates needs a second sword to move on to.
        ASSERT_GE(lockable.size(), 2u);
        int sword = lockable.back();
        std::string id = At(t.swords, sword)->id;
        // Swords marked onlyRV stay locked along with the chosen one. If the screen wrongly
        // counted them as candidates, the index could leave this sword.
        if (onlyCandidate)
            UnlockAllBut(t.swords, [&](const Product& p) { return p.onlyRV || p.id == id; });
        Data::Set("UnlockIndex", sword);
        // Three steps stored plus the one for this level make 4 of 4, so the decline happens at
        // full. The used flag is stored as 1 so that its reset can be seen.
        Data::Set("UnlockValue", 3);
        Data::Set("UnlockUsed", 1);

        t.game->AfterComplete();
        t.game.StepSeconds(2.55f);  // the decline comes last
        EXPECT_EQ(t.unlock->percent->text, "100%");
        ASSERT_TRUE(t.game.Press("UnlockState/no"));
        EXPECT_EQ(UnlockState::value(), 0);
        EXPECT_FALSE(UnlockState::used());
        EXPECT_FALSE(At(t.swords, sword)->unlocked());
        if (onlyCandidate)
            EXPECT_EQ(UnlockState::index(), sword);
        else
            EXPECT_NE(UnlockState::index(), sword);
        EXPECT_TRUE(Locked(t.swords, UnlockState::index()));
        t.game.StepSeconds(0.6f);
        EXPECT_FALSE(Active(t.unlock));
        // Declining costs the steps but not the progress: the next level still follows.
        EXPECT_EQ(Data::level(), 1);
    }
}

// The step is 100 divided by the steps, rounded with halves going to the even number: 100 / 3 =
// 33.3 gives 33, and 100 / 8 = 12.5 gives 12, where rounding halves up would give 13.
TEST(UnlockStateTest, TheExtraStepCaptionRoundsAHundredOverTheSteps) {
    const struct {
        int steps;
        const char* caption;
    } rows[] = {{3, "Fill +33%"}, {8, "Fill +12%"}};  // 12.5 goes to the even neighbour
    for (const auto& row : rows) {
        SCOPED_TRACE(row.steps);
        UnlockGame t;
        Config::data().unlockLevels = row.steps;
        t.game->AfterComplete();
        EXPECT_EQ(t.unlock->openText->text, row.caption);
    }
}

TEST(UnlockStateTest, ASwordHadElsewhereHandsItsStepsToAnother) {
    UnlockGame t;
    int sword = t.Lockable().front();
    Data::Set("UnlockIndex", sword);
    Data::Set("UnlockValue", 2);
    // A product's id is also the key of its unlocked flag, so storing 1 under it is enough to make
    // the sword count as had.
    Data::Set(At(t.swords, sword)->id, 1);  // bought in the shop meanwhile
    t.game->AfterComplete();
    EXPECT_NE(UnlockState::index(), sword);
    EXPECT_TRUE(Locked(t.swords, UnlockState::index()));
    EXPECT_EQ(UnlockState::value(), 3);
    // The new sword takes over the two steps, so the label starts at 2 of 4 while the stored value
    // is already 3.
    EXPECT_EQ(t.unlock->percent->text, "50%");
}

TEST(UnlockStateTest, WithEverySwordHadTheScreenIsSkippedAndNothingStored) {
    UnlockGame t;
    UnlockAllBut(t.swords, [](const Product&) { return false; });
    t.game->AfterComplete();
    EXPECT_FALSE(Active(t.unlock));
    EXPECT_EQ(Data::level(), 1);
    // The fallback 99 comes back only if the key was never written; a fallback of 0 could not be
    // told from a stored 0.
    EXPECT_EQ(t.game.store.Get("UnlockIndex", 99), 99);
    EXPECT_EQ(t.game.store.Get("UnlockValue", 99), 99);
}

// Uses the plain fixture rather than UnlockGame, because that one turns ads off and the reward
// would then come at once instead of through an ad that is closed early.
TEST(UnlockStateTest, AClosedAdGivesTheButtonsBackAsItClosesAndALateRewardIsIgnored) {
    GameFixtureOptions options;
    options.services.ads.mode = AdMode::Close;
    GameFixture game(options);
    game.Step();
    RewardTest::NoCharactersToGive(game);
    int sword =
        Positions(game->swords, [](const Product& p) { return !p.isFree && !p.onlyRV; }).front();
    Data::Set("UnlockIndex", sword);
    Data::Set("UnlockValue", 3);
    game->AfterComplete();
    game.StepSeconds(2.55f);
    ASSERT_TRUE(game.Press("UnlockState/open"));
    // The screen stays disabled from the press until the ad ends, so a second press or a decline
    // cannot come in between. The ad closes after about half a second, which falls between the two
    // checks at 0.3 and 0.6 seconds.
    EXPECT_FALSE(game->unlock->enabled());
    game.StepSeconds(0.3f);  // the card is up
    EXPECT_FALSE(game->unlock->enabled());
    game.StepSeconds(0.3f);  // closed by the player, without the reward
    EXPECT_TRUE(game->unlock->enabled());
    // The closed ad leaves the steps as they were: 3 stored plus this level's one, still full, so
    // the player can try again or decline.
    EXPECT_EQ(UnlockState::value(), 4);
    EXPECT_EQ(game.state(), GameState::Unlock);

    // A reward that still reached the screen must not act once the sword was declined.
    ASSERT_TRUE(game.Press("UnlockState/no"));
    // Calls the reward's handler directly after the decline. The sword must stay locked, and the
    // level must end at 1 and not 2, which shows that the flow did not continue twice.
    game->unlock->Unlocked();
    game.StepSeconds(1.0f);
    EXPECT_FALSE(At(game->swords, sword)->unlocked());
    EXPECT_EQ(Data::level(), 1);
    EXPECT_FALSE(Active(game->unlock));
}
