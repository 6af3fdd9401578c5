/*
 * Plays the opening of the game as a new player would: one test holds a finger still through the
 * first level, the other fails twice and reads the hint. Both run on a fresh fixture, and the
 * second keeps it for both attempts, because the hint depends on what the first fail stored.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameFixture.h"
#include "core/Data.h"
#include "platform/input/Input.h"
#include "platform/ui/Label.h"
#include "runner/Player.h"
#include "runner/Sword.h"
#include "screens/FailState.h"

// What a new player meets first: the first level teaches by playing, and the first fail says why.
namespace {
constexpr Vector2 kRoad{540, 80};  // below every button

bool HintShown(GameFixture& game) {
    // The label may be absent, and a label left active under a hidden screen must not count as
    // shown.
    Label* hint = game->fail->hint;
    return hint && hint->gameObject()->activeInHierarchy();
}
}  // namespace

TEST(FirstMinuteTest, HoldingAloneCutsTheFirstBoxesAndCannotFailTheFirstLevel) {
    GameFixture game;
    game.Step();
    // The finger goes down once and never moves, so steering plays no part in the result.
    Input::injector().TouchBegin(0, kRoad);
    bool failed = false;
    // At most 2400 frames, 40 s at 60 a second, so a run that never finishes ends in a failed
    // check.
    for (int frame = 0; frame < 60 * 40 && game.state() != GameState::Finish; ++frame) {
        game.Step();
        // Latched, since a fail could be over again by the time the loop ends.
        failed = failed || game.state() == GameState::Fail;
    }
    Input::injector().TouchEnd(0, kRoad);
    EXPECT_FALSE(failed);
    EXPECT_EQ(game.state(), GameState::Finish);
    EXPECT_GE(game->player->score, 10);  // the boxes on the resting blade's side, and the shield
}

TEST(FirstMinuteTest, TheFirstFailSaysWhatEndedTheRunAndOnlyOnce) {
    const struct {
        const char* name;
        bool powerOut;
        const char* text;
    } cases[] = {
        {"walked into a shield", false, "SWING THE BLADE INTO SHIELDS TO BREAK THEM"},
        {"power ran out", true, "OUT OF POWER! PASS + GATES TO GROW THE BLADE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameFixture game;
        for (int attempt = 0; attempt < 2; ++attempt) {
            game.Step();
            game->Run();
            game.Step();
            Sword* sword = game->player->sword;
            // Only the second branch calls Fail. Taking the sword's whole power must end the run
            // by itself, which is what its hint explains.
            if (c.powerOut)
                sword->Reduction(sword->power);
            else
                game->Fail();
            // The screen comes once the character has fallen.
            for (int frame = 0; frame < 300 && !game->fail->gameObject()->activeSelf(); ++frame)
                game.Step();
            ASSERT_TRUE(game->fail->gameObject()->activeSelf());
            if (attempt == 0) {
                ASSERT_TRUE(HintShown(game));
                EXPECT_EQ(game->fail->hint->text, c.text);
            } else {
                EXPECT_FALSE(HintShown(game)) << "a second fail explains nothing";
            }
            // Leaves the fail screen so that the next attempt can start a new run.
            game->fail->Retry();
            game.StepSeconds(1.0f);
        }
        EXPECT_TRUE(Data::GetBool("FailHint", false));
    }
}
