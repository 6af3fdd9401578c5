/*
 * Checks that a text script of timed input events parses into typed events, that malformed lines
 * are refused with their place, and that a player hands the events to a game in the right frame.
 * Parsing needs no game. The playing tests build a GameFixture and call InjectDue before Step, so
 * that an event due in a frame is handled by that same frame. Both stages report failure through
 * the caller's error string.
 */
#include "platform/input/InputScript.h"

#include <gtest/gtest.h>

#include "GameFixture.h"

TEST(InputScriptTest, ReadsEveryEventKindWithComments) {
    std::string error;
    auto script = InputScript::Parse(
        "# a run\n"
        "0 down 540 400\n"
        "\n"
        "0.25 move 700.5 400   # drag right\n"
        "0.25 up\n"
        "1 press FailState/retry\n"
        "2 key Q\n",
        "run.txt", error);
    ASSERT_TRUE(script) << error;
    const auto& e = script->events();
    ASSERT_EQ(e.size(), 5u);
    using K = InputScriptEvent::Kind;
    EXPECT_EQ(e[0].kind, K::Down);
    EXPECT_EQ(e[1].kind, K::Move);
    EXPECT_FLOAT_EQ(e[1].position.x, 700.5f);
    EXPECT_EQ(e[1].line, 4);
    EXPECT_EQ(e[2].kind, K::Up);
    EXPECT_EQ(e[3].path, "FailState/retry");
    EXPECT_EQ(e[4].key, Key::Q);
    EXPECT_DOUBLE_EQ(e[4].time, 2.0);
}

TEST(InputScriptTest, BadLinesNameTheFileAndLine) {
    const char* bad[] = {
        "x down 1 2", "-1 up",       "1 tap 3 4",     "1 down 3",   "1 down 3 y", "1 up 5",
        "1 press",    "1 press A B", "1 key NotAKey", "2 up\n1 up", "1",
    };
    for (const char* text : bad) {
        std::string error;
        EXPECT_FALSE(InputScript::Parse(std::string("# first\n") + text, "s.txt", error)) << text;
        int line = std::string(text).find('\n') != std::string::npos ? 3 : 2;
        // Searching backwards from position 0 can match only at the front, so the message must
        // start with this prefix.
        EXPECT_EQ(error.rfind("s.txt:" + std::to_string(line) + ": ", 0), 0u) << error;
    }
}

TEST(InputScriptTest, EventsArriveInTheFrameTheirTimeHasCome) {
    GameFixture game;
    std::string error;
    auto script = InputScript::Parse("0.5 down 540 900\n", "s", error);
    ASSERT_TRUE(script);
    InputScriptPlayer player(*script);
    // 1/60 s frames: the 30th begins at 0.4833 s, the 31st at 0.5 s.
    for (int frame = 0; frame < 30; ++frame) {
        ASSERT_TRUE(player.InjectDue(frame * game.frameTime, error)) << error;
        game.Step();
        EXPECT_EQ(game.state(), GameState::Menu) << frame;
    }
    ASSERT_TRUE(player.InjectDue(30 * game.frameTime, error));
    // The only event has been handed over, though the game acts on it in the Step below.
    EXPECT_TRUE(player.finished());
    game.Step();
    EXPECT_EQ(game.state(), GameState::Run);
}

TEST(InputScriptTest, RefusedPressNamesTheScriptLine) {
    GameFixture game;
    game.Step();
    std::string error;
    auto script = InputScript::Parse(
        "# the fail screen is not up in the menu\n"
        "0 press FailState/no\n",
        "t.txt", error);
    ASSERT_TRUE(script);
    InputScriptPlayer player(*script);
    EXPECT_FALSE(player.InjectDue(0, error));
    EXPECT_NE(error.find("t.txt:2: '0 press FailState/no'"), std::string::npos) << error;
    EXPECT_NE(error.find("FailState"), std::string::npos);
    EXPECT_NE(error.find("inactive"), std::string::npos) << error;
}
