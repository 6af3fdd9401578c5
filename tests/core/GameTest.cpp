/*
 * Plays the whole game through GameFixture: a test seeds the saved values, steps frames, calls the
 * game's transitions and then checks the state, the store and the analytics lines. The first Step
 * starts the game and builds the menu, so level templates are swapped before it, while tuning is
 * changed after it. Events reach the captured analytics on a later frame, which is why tests step
 * once more before counting them. Screens and components are reached through the game's own
 * pointers and handles.
 */
#include "core/Game.h"

#include <gtest/gtest.h>

#include <limits>

#include "GameFixture.h"
#include "core/Config.h"
#include "core/Data.h"
#include "level/Level.h"
#include "level/RoadGenerator.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/text/Text.h"
#include "runner/Control.h"
#include "runner/Player.h"
#include "screens/CompleteState.h"
#include "screens/FailState.h"
#include "screens/MenuState.h"
#include "screens/RunState.h"

namespace {
constexpr const char* kBegin = R"("kind":"progression","status":"start")";
// The opening quote ties the match to the start of the event id.
constexpr const char* kInterstitial = "\"Ad:Interstitial:";

// A level template whose copies are named `name`, so a test can tell where a level came from.
Template Marked(const std::string& name) {
    // The name is captured by copy because the template runs this after Marked has returned.
    return Template(name, [name](Transform* parent) {
        GameObject* object = NewObject(name, parent);
        object->AddComponent<Level>()->length = 30.0f;
        return object;
    });
}
std::vector<Template> MarkedLevels(const std::string& prefix, int count) {
    std::vector<Template> out;
    // The number in the name is the index in the list, so "authored1" means the second entry was
    // picked.
    for (int i = 0; i < count; ++i) out.push_back(Marked(prefix + std::to_string(i)));
    return out;
}
std::string LevelName(GameFixture& game) {
    // An empty handle gives "none", so a missing level shows up as a failed comparison and not as
    // a crash.
    return game->level ? game->level->gameObject()->name : "none";
}
}  // namespace

TEST(GameTest, StartUpCreditsACompletionThatWasNeverFollowedByNext) {
    constexpr int32_t max = std::numeric_limits<int32_t>::max();
    struct Case {
        int complete, level, levelMoney, money;
        int expectLevel, expectMoney;
    };
    // A pending completion moves the level on by one and pays LevelMoney: 4 becomes 5, and 1000 +
    // 300 gives 1300. In the last row the two amounts add up to more than 32 bits hold, and the
    // balance stops at the maximum.
    const Case cases[] = {
        {1, 4, 300, 1000, 5, 1300},
        {0, 4, 300, 1000, 4, 1000},
        {2, 4, 300, 1000, 4, 1000},  // only 1 means set
        {1, 0, max - 10, max - 10, 1, max},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.complete);
        GameFixture game({{"LevelComplete", c.complete},
                          {"Level", c.level},
                          {"LevelMoney", c.levelMoney},
                          {"Money", c.money}});
        game.Step();
        EXPECT_EQ(game.store.Get("Level", -1), c.expectLevel);
        EXPECT_EQ(game.store.Get("Money", -1), c.expectMoney);
        EXPECT_FALSE(Data::levelComplete());
        EXPECT_EQ(game.state(), GameState::Menu);
        bool credited = c.complete == 1;
        // A credited flag is reset to 0, which keeps the next start from paying again; a 2 is not
        // taken as set and stays as it was.
        EXPECT_EQ(game.store.Get("LevelComplete", -1), credited ? 0 : c.complete);
        game.Step();  // the game-analytics service lets its held events out
        // Event ids count levels from one and pad to three digits: stored level 5 gives
        // "level006". The id carries the level after the credit.
        std::string id = "Level:Uncomplete:level" + Text::D(c.expectLevel + 1, 3);
        EXPECT_EQ(game.CountAnalytics(id), credited ? 1 : 0);
        // The menu is built for the credited level.
        EXPECT_TRUE(game->level);
        EXPECT_TRUE(game->menu->gameObject()->activeSelf());
    }
}

TEST(GameTest, AStepToAnotherScreenIsWrittenAtTheEndOfItsFrame) {
    GameFixture game({{"Level", 2}});
    game.Step();
    Data::setMoney(100);  // a payment: written at this frame's end
    game.Step();
    // The payment has just been written, so the one-second wait starts afresh and the sound change
    // one frame later is still inside it.
    int flushes = game.store.flushCount();
    Data::setSound(false);
    game.Step();
    EXPECT_EQ(game.store.flushCount(), flushes) << "a setting waits for the second to pass";
    game->Run();
    game.Step();
    // The change of screen forces the write, and the waiting sound setting goes out with it,
    // leaving the store with nothing unwritten.
    EXPECT_EQ(game.store.flushCount(), flushes + 1);
    EXPECT_FALSE(game.store.dirty());
}

TEST(GameTest, CompletionSurvivesARestartBeforeNext) {
    std::map<std::string, int32_t> saved;
    {
        GameFixture game({{"Level", 2}, {"Money", 100}});
        game.Step();
        game->Run();
        game->player->score = 30;
        game->player->factor = 5;
        int flushes = game.store.flushCount();
        game->Complete();
        // No frame is stepped after Complete, so the write has to happen inside the call; a quit
        // right then would otherwise lose the completion.
        EXPECT_EQ(game.store.flushCount(), flushes + 1);
        EXPECT_EQ(game.store.Get("LevelComplete", 0), 1);
        // The reward is score times factor: 30 * 5 = 150.
        EXPECT_EQ(game.store.Get("LevelMoney", 0), 150);
        EXPECT_EQ(game.state(), GameState::Complete);
        // The store goes away with the fixture at the end of this block, so its values are copied
        // out for the restart.
        saved = game.store.values();
    }
    GameFixture restarted(saved);
    restarted.Step();
    EXPECT_EQ(Data::level(), 3);
    // The 100 saved before plus the pending 150.
    EXPECT_EQ(Data::money(), 250);
}

// Start-up rules take nothing back and give nothing twice, whatever the order of quits,
// restarts and the ad service's start: the first level is seeded once (not over a reward paid
// before the service started), a restart credits only what is still pending, and the start-up
// unlock sees the level the credit moved on to.
TEST(GameTest, StartUpRulesNeverTakeBackWhatThePlayerHasAcrossQuitsAndRestarts) {
    const char* remote = R"({"playerMoney":"7000","playerPower":"3","playerFactor":"25"})";
    auto options = [remote](std::map<std::string, int32_t> stored, int adInitFrames) {
        GameFixture::Options o;
        o.stored = std::move(stored);
        o.services.remoteConfigText = remote;
        // Sets how many frames the ad service takes to start, which decides whether the remote
        // values arrive before or after the first reward.
        o.services.ads.initFrames = adInitFrames;
        return o;
    };
    std::map<std::string, int32_t> saved;
    {
        // The ad service starts only once the first level's reward is paid.
        GameFixture game(options({}, 480));
        game.Step();
        game->Run();
        game.Step();
        game->player->score = 10;
        game->player->factor = 5;
        game->Complete();
        game.StepSeconds(2.2f);
        game->complete->Double();  // the free multiplier
        ASSERT_TRUE(game.StepUntil(GameState::Unlock, 3.0f));
        int paid = Data::money();
        // The reward was added to the default balance of 2000, since the remote 7000 has not
        // arrived yet.
        EXPECT_GT(paid, 2000);
        game.StepSeconds(5.0f);
        // Without this check the next one would prove nothing: the money must stay as paid even
        // though the remote 7000 is now known.
        ASSERT_TRUE(game.scene.config->loaded());
        EXPECT_EQ(Data::money(), paid);
        EXPECT_EQ(Data::power(), 3);  // nothing the player had: seeded
        EXPECT_EQ(Data::factor(), 25);
        saved = game.store.values();
    }
    // Quit on the unlock screen, then start again and again, the service ready at once or not.
    const int money = saved["Money"];
    // A pass starts from what the previous one saved, so a reward or a seed applied twice would
    // show as a balance different from the one first saved.
    for (int initFrames : {0, 1, 0}) {
        SCOPED_TRACE(initFrames);
        GameFixture game(options(saved, initFrames));
        game.Step(3);
        EXPECT_EQ(Data::level(), 1);
        EXPECT_EQ(Data::money(), money);
        EXPECT_EQ(Data::power(), 3);
        EXPECT_EQ(Data::factor(), 25);
        saved = game.store.values();
    }

    // The character given on level 2, for a completion of level 1 credited at start-up.
    GameFixture game({{"Level", 1}, {"LevelComplete", 1}, {"Seeded", 1}});
    game.Step();
    EXPECT_EQ(Data::level(), 2);
    // The stored level was still 1 at start-up, so the character can be given in this first frame
    // only if the credit runs before the unlock.
    EXPECT_EQ(game.store.Get("CharacterKnight", 0), 1);
}

TEST(GameTest, FailWhileFailedChangesNothing) {
    GameFixture game;
    game.Step();
    game->Run();
    game->Fail();
    game.Step();
    game->fail->Hide();  // a second Fail must not show it again
    // The state is already Fail, so this call must neither show the screen nor send events; the
    // counts of 1 below belong to the first call.
    game->Fail();
    game.Step();
    EXPECT_EQ(game.state(), GameState::Fail);
    EXPECT_FALSE(game->fail->gameObject()->activeSelf());
    EXPECT_EQ(game.CountAnalytics("\"Time:Fail:"), 1);
    EXPECT_EQ(game.CountAnalytics(R"("status":"fail")"), 1);
}

TEST(GameTest, MenuPicksTheLevelSource) {
    struct Case {
        bool creative;
        int adLevels;
        int level;
        std::string expect;  // a marked template, or "" for a generated level
    };
    // Levels below the number of authored ones use the template at that index, and later ones are
    // generated. Creative mode wraps round the ad levels, so level 7 of 3 gives 7 % 3 = 1, "ad1";
    // with no ad levels it falls back to the ordinary rule.
    const Case cases[] = {
        {false, 3, 1, "authored1"}, {false, 3, 2, "authored2"}, {false, 3, 3, ""},
        {false, 3, 9, ""},          {true, 3, 7, "ad1"},        {true, 3, 0, "ad0"},
        {true, 0, 2, "authored2"},  {true, 0, 3, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.creative) + " " + std::to_string(c.level));
        GameFixture game({{"Level", c.level}});
        // Has to come before the first Step, which builds the menu and picks the level.
        game->levels = MarkedLevels("authored", 3);
        game->adLevels = MarkedLevels("ad", c.adLevels);
        game->creative = c.creative;
        game.Step();
        ASSERT_TRUE(game->level);
        if (c.expect.empty()) {
            // A search for the prefix at position 0 only; npos means the name does not start with
            // it.
            EXPECT_EQ(LevelName(game).rfind("authored", 0), std::string::npos) << LevelName(game);
            EXPECT_EQ(LevelName(game).rfind("ad", 0), std::string::npos) << LevelName(game);
        } else {
            EXPECT_EQ(LevelName(game), c.expect);
        }
        // The level and the player share the road's path.
        ASSERT_TRUE(game->player);
        EXPECT_EQ(game->player->path, game->roadGenerator->path);
        EXPECT_EQ(game->level->path, game->roadGenerator->path);
    }
}

TEST(GameTest, MenuReplacesThePreviousLevelAndPlayer) {
    GameFixture game({{"Level", 1}});
    game.Step();
    // A handle turns empty once its object is destroyed, so it can tell a rebuilt level from a
    // reused one.
    Handle<Level> oldLevel = game->level;
    Handle<Player> oldPlayer = game->player;
    game->Menu();
    EXPECT_FALSE(oldLevel);
    EXPECT_FALSE(oldPlayer);
    EXPECT_TRUE(game->level);
    // The scene search must find the new player, not a leftover of the old one.
    EXPECT_EQ(FindObjectOfType<Player>(), game->player.get());
}

TEST(GameTest, BackNeverGoesBelowTheFirstLevel) {
    struct Case {
        int level, expect;
    };
    for (Case c : {Case{0, 0}, Case{3, 2}}) {
        GameFixture game({{"Level", c.level}});
        game.Step();
        game->Run();
        Handle<Level> before = game->level;
        game->Back();
        EXPECT_EQ(game.store.Get("Level", -1), c.expect);
        EXPECT_EQ(game.state(), GameState::Menu);
        // Holds for level 0 too, where the number stays the same but the level is still built
        // anew.
        EXPECT_FALSE(before);  // rebuilt
        EXPECT_TRUE(game->menu->gameObject()->activeSelf());
    }
}

TEST(GameTest, BeginEventsOnlyOnTheFirstRunOfALevel) {
    struct Case {
        int lastLevel;
        bool begins;
    };
    // Events go out when the level is above LastLevel: 3 is above -1 and 2, but not above 3 or 5.
    for (Case c : {Case{-1, true}, Case{2, true}, Case{3, false}, Case{5, false}}) {
        SCOPED_TRACE(c.lastLevel);
        GameFixture game({{"Level", 3}, {"LastLevel", c.lastLevel}, {"Money", 900}});
        game.Step();
        game->Run();
        game.Step();
        EXPECT_EQ(game.CountAnalytics(kBegin), c.begins ? 1 : 0);
        EXPECT_EQ(game.CountAnalytics("\"Player:Money:level004\",\"value\":900"), c.begins ? 1 : 0);
        EXPECT_EQ(game.CountAnalytics("\"Player:"), c.begins ? 5 : 0);
        // Starting a new level raises LastLevel to 3, which silences the retry below. A higher
        // value such as 5 is not lowered.
        EXPECT_EQ(game.store.Get("LastLevel", -9), c.begins ? 3 : c.lastLevel);
        // A retried level sends none of them again.
        game->Fail();
        game->Retry();
        game->Run();
        game.Step();
        EXPECT_EQ(game.CountAnalytics(kBegin), c.begins ? 1 : 0);
    }
}

TEST(GameTest, PlayerEventsComeInOrder) {
    GameFixture game({{"Level", 0}});
    game.Step();
    game->Run();
    game.Step();
    std::vector<std::string> ids;
    // Cuts the id from "Player:" up to ":level", so "Player:Money:level001" gives "Player:Money".
    for (const std::string& line : game.analytics)
        if (line.find("\"Player:") != std::string::npos)
            ids.push_back(
                line.substr(line.find("Player:"), line.find(":level") - line.find("Player:")));
    EXPECT_EQ(ids, (std::vector<std::string>{"Player:Money", "Player:Swords", "Player:Skins",
                                             "Player:PowerUp", "Player:FactorUp"}));
}

TEST(GameTest, InterstitialPlacementFollowsTheTuning) {
    struct Case {
        int interstitialBefore;
        int atComplete, atNext;
    };
    // 1 asks for the ad on completion, 0 on the step to the next level, and 2 at neither point.
    for (Case c : {Case{1, 1, 0}, Case{0, 0, 1}, Case{2, 0, 0}}) {
        SCOPED_TRACE(c.interstitialBefore);
        GameFixture game;
        game.Step();
        Config::data().interstitialBefore = c.interstitialBefore;
        game->Run();
        game->Complete();
        game.Step();
        EXPECT_EQ(game.CountAnalytics(kInterstitial), c.atComplete);
        game->Next();
        game.Step();
        // Counts add up over the whole game, so the expected number includes the ad from
        // completion.
        EXPECT_EQ(game.CountAnalytics(kInterstitial), c.atComplete + c.atNext);
        EXPECT_EQ(Data::level(), 1);
        EXPECT_FALSE(Data::levelComplete());
        // Retry always asks for one.
        game->Run();
        game->Fail();
        game->Retry();
        game.Step();
        EXPECT_EQ(game.CountAnalytics(kInterstitial), c.atComplete + c.atNext + 1);
    }
}

TEST(GameTest, NoInterstitialWithAdsSwitchedOff) {
    GameFixture game({{"NoAd", 1}});
    game.Step();
    game->Run();
    game->Complete();
    game->Next();
    game->Fail();
    game->Retry();
    game.Step();
    // The shorter prefix covers ad events of other kinds as well as interstitials.
    EXPECT_EQ(game.CountAnalytics("\"Ad:"), 0);
}

TEST(GameTest, AfterCompleteFollowsShowUnlock) {
    // Only 1 leads to the unlock screen; 2 goes to the mystery screen just as 0 does.
    for (int showUnlock : {1, 0, 2}) {
        GameFixture game;
        game.Step();
        Config::data().showUnlock = showUnlock;
        game->AfterComplete();
        EXPECT_EQ(game.state(), showUnlock == 1 ? GameState::Unlock : GameState::Mystery);
    }
}

TEST(GameTest, ShopsCloseTheWorldInputUntilTheyCloseAndRebuildTheMenu) {
    GameFixture game;
    game.Step();
    EXPECT_TRUE(Control::active());
    game->Swords();
    EXPECT_FALSE(Control::active());
    // The shop opens over the menu without a state of its own, so closed world input is what tells
    // the two apart.
    EXPECT_EQ(game.state(), GameState::Menu);
    Handle<Player> before = game->player;
    ASSERT_TRUE(game.Press("Swords/close"));
    EXPECT_TRUE(Control::active());
    // Closing rebuilt the menu, which destroyed the player held since the shop was open.
    EXPECT_FALSE(before);
    EXPECT_TRUE(game->player);
}

TEST(GameTest, ReviveReturnsToTheRunWithoutShowingTheRunScreenAgain) {
    GameFixture game;
    game.Step();
    game->Run();
    game->Fail();
    EXPECT_FALSE(game->player->enabled());
    // The fail screen comes up a second (of slowed game time) after the failure.
    for (int i = 0; i < 600 && !game->fail->gameObject()->activeSelf(); ++i) game.Step();
    ASSERT_TRUE(game.Press("FailState/revive"));
    EXPECT_EQ(game.state(), GameState::Run);
    EXPECT_TRUE(game->player->enabled());
    EXPECT_TRUE(game->run->gameObject()->activeSelf());
    EXPECT_FALSE(game->fail->gameObject()->activeSelf());
}

TEST(GameTest, FirstTouchOfTheGameAreaStartsTheRun) {
    GameFixture game;
    game.Step();
    game.StepSeconds(0.3f);  // the menu takes touches once its hint is in
    // The touch is only queued here; the game reacts to it in the next Step.
    Input::injector().TouchBegin(0, {540, 900});
    game.Step();
    EXPECT_EQ(game.state(), GameState::Run);
    EXPECT_FALSE(game->menu->gameObject()->activeSelf());
}

TEST(GameTest, NegativeStoredLevelIsReportedAndTakenAsTheFirst) {
    GameFixture game({{"Level", -3}});
    // Must exist before the first Step, because the warning is logged while the game starts.
    LogCapture log;
    game.Step();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "stored level -3"));
    // The stored value itself is corrected, so the next start finds 0 and not -3.
    EXPECT_EQ(game.store.Get("Level", -1), 0);
    EXPECT_TRUE(game->level);
    EXPECT_EQ(game.state(), GameState::Menu);
}
