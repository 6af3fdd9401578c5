#include "runner/Player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>

#include "RunnerFixture.h"
#include "content/ProductLooks.h"
#include "items/FinishLine.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "runner/Ragdoll.h"

namespace {
// The shipped look of sword `id`, as a template of its own.
const Template& SwordNamed(const std::string& id) {
    static std::deque<Template> swords;  // references stay put as it grows
    for (const Template& t : swords)
        if (t.name() == id) return t;
    const SwordDescription* look = ShippedLooks().Sword(id);
    EXPECT_NE(look, nullptr) << id;
    swords.push_back(MakeSwordTemplate(look ? *look : SwordDescription{}));
    return swords.back();
}
}  // namespace

TEST(PlayerTest, StandsAtTheSixthPathPointUntilTheRunStarts) {
    RunnerFixture r;
    Player* player = r.player();
    ASSERT_NE(player, nullptr);
    ASSERT_GE(player->path->size(), 7u);
    r.Wait(0.5f);
    EXPECT_EQ(player->pathIndex, 5);
    EXPECT_EQ(player->transform()->position(), (*player->path)[5]);
    EXPECT_EQ(player->target, (*player->path)[6]);
    EXPECT_EQ(player->look(), 1.0f);  // the sword starts turned fully to the right
    EXPECT_EQ(r.view()->followTarget.get(), player->gameObject());
}

// An eighth of the screen's width takes the swing from the centre to a side, whatever the
// screen; the swing stays where the finger left it.
TEST(PlayerTest, DragOfAnEighthOfTheWidthSwingsFromTheCentreToASide) {
    for (int width : {1080, 720}) {
        SCOPED_TRACE(width);
        GameFixture::Options options;
        options.screenWidth = width;
        options.screenHeight = width * 16 / 9;
        RunnerFixture r(options);
        r.Touch();
        ASSERT_EQ(r.game.state(), GameState::Run);
        Player* player = r.player();
        EXPECT_EQ(player->runTarget(), 0.0f);  // down, not yet held
        float eighth = r.width() / 8.0f;
        const struct {
            float dx, lookTarget;
        } drags[] = {{-eighth, 0.0f}, {-eighth, -1.0f}, {-eighth, -1.0f}, {2 * eighth, 1.0f}};
        for (const auto& drag : drags) {
            r.Drag(drag.dx);
            EXPECT_NEAR(player->lookTarget(), drag.lookTarget, 1e-5f);
            EXPECT_EQ(player->runTarget(), 1.0f);
        }
        r.Wait(0.5f);
        EXPECT_NEAR(player->look(), 1.0f, 1e-3f);
        r.Release();
        r.Wait(0.5f);
        EXPECT_NEAR(player->look(), 1.0f, 1e-3f);
        EXPECT_NEAR(player->control->localEulerAngles().y, 90.0f, 0.1f);
    }
}

TEST(PlayerTest, ReleasingSlowsToAStopWithTheQuarterSecondSmoothing) {
    RunnerFixture r;
    Player* player = r.player();
    r.Touch();
    r.Wait(1.5f);
    EXPECT_NEAR(player->run(), 1.0f, 1e-3f);
    r.Release();
    // Critically damped with 0.2 s: (1 + 10 t) e^(-10 t) of the way left after t seconds.
    r.Wait(0.2f - 1 / 60.f);
    EXPECT_NEAR(player->run(), 3.0f * std::exp(-2.0f), 0.03f);
    r.Wait(1.0f);
    Vector3 stopped = player->transform()->position();
    int index = player->pathIndex;
    r.Wait(1.0f);
    EXPECT_LT(Vector3::Distance(player->transform()->position(), stopped), 0.01f);
    // Holding again resumes the run.
    r.Touch();
    r.Wait(1.0f);
    EXPECT_GT(player->pathIndex, index + 3);
}

TEST(PlayerTest, RunsAlongThePathAtTheTunedSpeedAndStopsOnItsLastPoint) {
    RunnerFixture r;
    Player* player = r.player();
    const Path& path = *player->path;
    // Without its finish line and its shield the level lets the runner reach the end of the road.
    for (FinishLine* line : Scene::current()->FindObjectsOfType<FinishLine>())
        line->gameObject()->SetActive(false);
    r.ClearShields();
    r.Touch();
    r.Wait(2.0f);
    float distance = Vector3::Distance(player->transform()->position(), path[5]);
    // About 1.8 s at the full 6 units a second after the 0.2 s start.
    EXPECT_NEAR(distance, 6.0f * 1.8f, 0.6f);
    r.Wait(static_cast<float>(path.size()) / 6.0f + 2.0f);
    int last = static_cast<int>(path.size()) - 1;
    EXPECT_EQ(player->pathIndex, last - 1);
    EXPECT_EQ(player->target, path[static_cast<size_t>(last)]);
    EXPECT_LT(Vector3::Distance(player->transform()->position(), path.back()), 1e-4f);
    // The camera's heading is the flattened way to the last point from the one being left.
    Vector3 heading = path.back() - path[static_cast<size_t>(last - 1)];
    heading.y = 0;
    EXPECT_EQ(r.view()->forwardTarget, heading);
}

TEST(PlayerTest, ReviveNearTheEndStandsBeforeTheFinishLineAndTheRunStillFinishes) {
    RunnerFixture r;
    Player* player = r.player();
    const Path& path = *player->path;
    int count = static_cast<int>(path.size());
    r.ClearShields();
    r.Touch();
    while (player->pathIndex < count - 5) r.Frame();
    r.Release();
    r.game->Fail();
    r.Wait(3.0f);
    EXPECT_EQ(r.view()->followTarget.get(), player->body->gameObject());
    r.game->Revive();
    // The line stands 1.5 before the last point: a revive past it would run to the end of the
    // road and stop there.
    EXPECT_EQ(player->pathIndex, count - 4);
    EXPECT_EQ(player->transform()->position(), path[static_cast<size_t>(count - 4)]);
    EXPECT_EQ(player->target, path[static_cast<size_t>(count - 3)]);
    EXPECT_TRUE(player->enabled());
    EXPECT_TRUE(player->capsule->enabled());
    EXPECT_TRUE(player->animator->enabled);
    EXPECT_FALSE(player->ragdoll->activeSelf());
    EXPECT_EQ(r.view()->followTarget.get(), player->gameObject());
    EXPECT_TRUE(player->sword->body->isKinematic());
    EXPECT_EQ(player->sword->transform()->localPosition(), Vector3(0, 0, 0.5f));
    for (Rigidbody* part : player->parts) EXPECT_TRUE(part->isKinematic());
    r.Touch();
    EXPECT_TRUE(r.game.StepUntil(GameState::Finish, 3.0f));
}

TEST(PlayerTest, ARunThatFailsInTheFinishIsRevivedBeforeTheLineAndMeetsTheFinishAgain) {
    RunnerFixture r;
    Player* player = r.player();
    int count = static_cast<int>(player->path->size());
    r.ClearShields();
    r.Touch();
    ASSERT_TRUE(r.game.StepUntil(GameState::Finish, 60.0f));
    ASSERT_GT(player->pathIndex, count - 4) << "the runner is past the line";
    r.game->Fail();
    r.Wait(3.0f);
    r.game->Revive();
    EXPECT_EQ(player->pathIndex, count - 4);
    r.Touch();
    EXPECT_TRUE(r.game.StepUntil(GameState::Finish, 3.0f));
}

// The impulse is run × 15 along the character's forward direction, so a failure while standing
// gives none: the ragdoll and the sword just drop.
TEST(PlayerTest, FailureImpulseScalesWithTheRun) {
    for (bool running : {false, true}) {
        SCOPED_TRACE(running);
        RunnerFixture r;
        Player* player = r.player();
        if (running) {
            r.Touch();
            r.Wait(1.0f);
        } else {
            r.game->Run();
            r.Frame();
        }
        float run = player->run();
        Vector3 forward = player->transform()->forward();
        r.game->Fail();
        EXPECT_FALSE(player->enabled());
        EXPECT_FALSE(player->animator->enabled);
        EXPECT_FALSE(player->capsule->enabled());
        EXPECT_TRUE(player->ragdoll->activeSelf());
        Rigidbody* sword = player->sword->body;
        EXPECT_FALSE(sword->isKinematic());
        EXPECT_LT(Vector3::Distance(sword->velocity, forward * (run * 15.0f / sword->mass)), 1e-3f);
        for (Rigidbody* part : player->parts) {
            EXPECT_FALSE(part->isKinematic());
            EXPECT_LT(Vector3::Distance(part->velocity, forward * (run * 15.0f / part->mass)),
                      1e-3f);
        }
        EXPECT_EQ(run > 0.5f, running);
    }
}

TEST(PlayerTest, FailureSlowsTimeForAMomentAndTheRagdollLandsInOnePiece) {
    RunnerFixture r;
    Player* player = r.player();
    r.Touch();
    r.Wait(1.0f);
    r.game->Fail();
    float slowest = 1.0f, slowestStep = 1.0f;
    for (int i = 0; i < 300; ++i) {
        r.Frame();
        slowest = std::min(slowest, Time::timeScale);
        slowestStep = std::min(slowestStep, Time::fixedDeltaTime);
    }
    EXPECT_NEAR(slowest, 0.1f, 0.01f);
    EXPECT_NEAR(slowestStep, 0.002f, 0.0002f);
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime, 0.02f);

    // Thrown forward and fallen onto the road, with every joint still holding.
    auto* ragdoll = player->ragdoll->GetComponent<Ragdoll>();
    Vector3 hips = player->body->transform()->position();
    EXPECT_GT(Vector3::Dot(hips - player->transform()->position(), player->transform()->forward()),
              1.0f);
    EXPECT_LT(hips.y, 0.6f);
    for (const Ragdoll::Bone& bone : ragdoll->bones) {
        EXPECT_GT(bone.body->transform()->position().y, -0.2f);
        if (bone.parent < 0) continue;
        float gap = Vector3::Distance(bone.body->transform()->position(),
                                      ragdoll->bones[bone.parent].body->transform()->position());
        EXPECT_LT(gap, 0.75f) << bone.part->gameObject()->name;
        EXPECT_LT(Vector3::Distance(bone.part->position(), bone.body->transform()->position()),
                  1e-4f);
    }
}

// On the left the blade rolls half a turn so its edge leads; a hand weapon never rolls.
TEST(PlayerTest, SwingRollsTheBladeOnTheLeftButNeverAHandWeapon) {
    const struct {
        const char* sword;
        float rollOnLeft;
    } rows[] = {{"SwordKatana", 180.0f}, {"SwordClaws", 0.0f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.sword);
        RunnerFixture r;
        Player* player = r.player();
        player->SetSword(&SwordNamed(row.sword));
        Vector3 held = player->sword->isHand ? Vector3(0, 0.25f, 0) : Vector3(0, 0, 0.5f);
        EXPECT_EQ(player->sword->transform()->localPosition(), held);
        EXPECT_EQ(player->sword->power, 1);  // brought to the stored power level
        r.Touch();
        r.Drag(-r.width() / 4.0f);
        r.Wait(0.5f);
        EXPECT_NEAR(player->sword->transform()->localEulerAngles().z, row.rollOnLeft, 0.01f);
        r.Drag(r.width() / 4.0f);
        r.Wait(0.5f);
        EXPECT_NEAR(player->sword->transform()->localEulerAngles().z, 0.0f, 0.01f);
    }
}
