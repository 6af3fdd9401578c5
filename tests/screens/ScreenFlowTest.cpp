/*
 * Plays one level through the real scene, each screen leaving behind what the next one needs.
 * Touches go in through the injector, while the failure and the finish are called directly; frames
 * are stepped in between so that animations and delays can run out.
 */
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "core/Data.h"
#include "level/Level.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Slider.h"
#include "runner/Finish.h"
#include "runner/Player.h"
#include "screens/CompleteState.h"
#include "screens/FailState.h"
#include "screens/FinishState.h"
#include "screens/RunState.h"

using ScreenTest::Tap;

// The screens hand over to each other through a whole level: a failure and a free revive, the
// finish taps, and the multiplier paying into the balance.
TEST(ScreenFlowTest, ALevelGoesFromTheMenuThroughARevivedFailureToThePaidReward) {
    GameFixture game;
    game.Step();
    game.StepSeconds(0.3f);
    // The touch is split instead of using Tap, because the run must already have started on the
    // frame the finger comes down, before it lifts.
    Input::injector().TouchBegin(0, {540, 700});
    game.Step();
    ASSERT_EQ(game.state(), GameState::Run);
    Input::injector().TouchEnd(0, {540, 700});
    game.Step();

    game->Fail();
    for (int i = 0; i < 600 && !game->fail->gameObject()->activeSelf(); ++i) game.Step();
    ASSERT_TRUE(game.Press("FailState/revive"));
    ASSERT_EQ(game.state(), GameState::Run);

    game->run->AddScore(10);  // the blocks of the way
    game->level->finish->type = FinishType::Slice;
    game->Finish();
    game.StepSeconds(0.8f);
    for (int i = 0; i < 3; ++i) Tap(game);
    EXPECT_TRUE(game->finish->tapStarted);
    ASSERT_TRUE(game.StepUntil(GameState::Complete, 10.0f));
    int reward = game->player->reward();
    EXPECT_GT(reward, 0);
    int before = Data::money();

    game.StepSeconds(2.5f);
    // The slider's animation is stopped first, or it would move the value away from 0.5. That
    // position pays four times the reward: 50 would add 200.
    Tween::Kill(game->complete->adBonus);
    game->complete->adBonus->setValue(0.5f);
    ASSERT_TRUE(game.Press("CompleteState/doubleButton"));
    game.StepSeconds(2.5f);
    EXPECT_EQ(Data::money(), before + reward * 4);
    EXPECT_FALSE(game->complete->gameObject()->activeSelf());
    EXPECT_NE(game.state(), GameState::Complete);
}
