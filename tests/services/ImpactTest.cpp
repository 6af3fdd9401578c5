#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "GameFixture.h"
#include "core/Data.h"
#include "platform/haptics/Haptics.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "runner/View.h"
#include "services/Effect.h"

// The blows a player should feel: the camera shakes, the game holds still a few frames, and a
// death is a pulse in the hand even when the last pulse was a moment ago.
namespace {
float CameraOffPose(GameFixture& game) {
    View* view = game->view;
    return Quaternion::Angle(view->cam->transform()->localRotation(),
                             view->pose()->localRotation());
}
}  // namespace

TEST(ImpactTest, BigBlowsShakeTheCameraAndHoldTheGameStill) {
    const Vector3 p{0, 1, 5};
    const struct {
        const char* name;
        std::function<void(Effect&)> blow;
        bool stops;
    } cases[] = {
        {"shield", [p](Effect& e) { e.Shield(p); }, true},
        {"multiplier", [p](Effect& e) { e.CutMultiplier(p, true); }, true},
        {"last hit", [p](Effect& e) { e.HitFactor(p, Quaternion::identity(), true); }, false},
        {"fail", [p](Effect& e) { e.Fail(p); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameFixture game;
        game.Step(2);
        c.blow(*Effect::active());
        game.Step();
        EXPECT_GT(CameraOffPose(game), 0.01f);
        EXPECT_NEAR(Time::deltaTime, c.stops ? 0.1f * game.frameTime : game.frameTime, 1e-6f);
        game.StepSeconds(0.3f);
        EXPECT_NEAR(Time::deltaTime, game.frameTime, 1e-6f) << "the stop is over";
        EXPECT_LT(CameraOffPose(game), 1e-3f) << "the shake has faded";
    }
}

TEST(ImpactTest, HitStopsRunOnRealTimeAndTheStrongerWins) {
    GameFixture game;
    game.Step();
    Time::HitStop(0.05f, 0.1f);
    Time::HitStop(0.02f, 0.5f);  // shorter and weaker: changes nothing
    Time::timeScale = 0.5f;      // the game's own slow motion goes on under the stop
    float before = Time::time;
    game.Step(3);
    EXPECT_NEAR(Time::time - before, 3 * game.frameTime * 0.5f * 0.1f, 1e-6f);
    game.Step(3);
    EXPECT_NEAR(Time::deltaTime, game.frameTime * 0.5f, 1e-6f);
    Time::timeScale = 1.0f;
}

TEST(ImpactTest, DeathPulsesWithVibrationOnEvenRightAfterAnotherPulse) {
    for (bool vibro : {true, false}) {
        SCOPED_TRACE(vibro);
        GameFixture game;
        game.Step();
        Data::setVibro(vibro);
        Haptics::ResetCounts();
        Effect* effect = Effect::active();
        effect->Click();
        effect->Fail({0, 1, 0});  // within the pulses' hold-back
        EXPECT_EQ(Haptics::count(HapticType::MediumImpact), vibro ? 1 : 0);
    }
}
