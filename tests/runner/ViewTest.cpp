#include "runner/View.h"

#include <gtest/gtest.h>

#include <cmath>

#include "FinishFixture.h"
#include "RunnerFixture.h"
#include "content/RunnerContent.h"
#include "core/Data.h"
#include "items/FinishLine.h"
#include "level/Level.h"
#include "platform/animation/Animator.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "runner/Finish.h"
#include "runner/Player.h"
#include "runner/ScoreFactor.h"
#include "screens/FailState.h"

namespace {
// Stored values are in place before the game starts, so a test can stand for a first launch (empty
// map) or a later one.
GameFixture::Options Screen(int width, int height, std::map<std::string, int32_t> stored = {}) {
    GameFixture::Options options;
    options.screenWidth = width;
    options.screenHeight = height;
    options.stored = std::move(stored);
    return options;
}

// Where a world point lands on the camera's screen: x and y from -1 to 1 across it.
Vector2 OnScreen(const Camera& cam, Vector3 world) {
    // In camera space z is the depth, and half the visible height at that depth is z * t; half the
    // width is that times the aspect. With a 90 degree field of view t is 1, so a point 10 ahead
    // and 5 up lands at y = 5 / 10 = 0.5. The point must lie in front of the camera, since its
    // depth divides both results.
    Vector3 p = cam.transform()->InverseTransformPoint(world);
    float t = std::tan(cam.fieldOfView * 0.5f * Mathf::Deg2Rad);
    return {p.x / (p.z * t * cam.aspect), p.y / (p.z * t)};
}

// The bounds are strict, so a point exactly on the screen's edge fails. The label tells apart the
// many points that one test checks.
void ExpectInside(const Camera& cam, Vector3 world, const char* what) {
    Vector2 s = OnScreen(cam, world);
    EXPECT_LT(std::fabs(s.x), 1.0f) << what;
    EXPECT_LT(std::fabs(s.y), 1.0f) << what;
}
}  // namespace

// The first launch picks the zoom from the screen's shape and stores it; later launches keep it.
TEST(ViewTest, FirstLaunchChoosesTheZoomFromTheAspectRatioOnce) {
    // Height over width decides: about 1.78 gives the middle setting 1, the taller 2.17 gives 0
    // and a zoom of 1.2, and the squat 1.33 gives 2 and 0.8. A higher setting therefore means a
    // smaller zoom.
    const struct {
        int width, height, setting;
        float zoom;
    } rows[] = {{1080, 1920, 1, 1.0f}, {1080, 2340, 0, 1.2f}, {1536, 2048, 2, 0.8f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.height);
        RunnerFixture r(Screen(row.width, row.height));
        // The fallbacks 0 and -1 match none of the expected values, so a key that was not written
        // fails the check.
        EXPECT_EQ(r.game.store.Get("HasZoom", 0), 1);
        EXPECT_EQ(r.game.store.Get("Zoom", -1), row.setting);
        EXPECT_FLOAT_EQ(r.view()->zoom, row.zoom);
    }
    // This screen would choose setting 2 on a first launch. Keeping the stored 0 shows that
    // HasZoom stops the choice from being made again.
    RunnerFixture later(Screen(1536, 2048, {{"HasZoom", 1}, {"Zoom", 0}}));
    EXPECT_EQ(later.game.store.Get("Zoom", -1), 0);
    EXPECT_FLOAT_EQ(later.view()->zoom, 1.2f);
}

TEST(ViewTest, UnlockSkinAndBuildLeaveTheCameraWhereItWas) {
    RunnerFixture r;
    Transform* cam = r.view()->cam->transform();
    r.game->Run();
    r.Wait(0.1f);
    for (GameState state : {GameState::Unlock, GameState::Skin, GameState::Build}) {
        SCOPED_TRACE(GameStateName(state));
        // A move that is still running is left to finish too.
        r.game->state = GameState::Run;
        r.view()->UpdateState(0.5f);
        // Only 0.2 s of the 0.5 s move have passed when the state changes. The 0.5 s wait further
        // down takes it past its end, so the camera reaches the run anchor only if the second
        // UpdateState neither stops nor redirects it.
        r.Wait(0.2f);
        r.game->state = state;
        r.view()->UpdateState(1.0f);
        r.Wait(0.5f);
        EXPECT_LT(Vector3::Distance(cam->localPosition(), r.view()->run->localPosition()), 1e-4f);
        EXPECT_LT(Quaternion::Angle(cam->localRotation(), r.view()->run->localRotation()), 0.01f);
    }
    // The settings store the new zoom setting and apply it: it scales the anchor's offset.
    r.game->state = GameState::Fail;
    Data::setZoom(0);
    r.view()->UpdateZoom(0);
    r.Wait(0.6f);
    // Zoom setting 0 stands for 1.2, so the camera sits 1.2 times as far from its parent's origin
    // as the fail anchor does.
    EXPECT_LT(Vector3::Distance(cam->localPosition(), r.view()->fail->localPosition() * 1.2f),
              1e-4f);
}

TEST(ViewTest, HeadingFrom170To190TurnsTheShortWay) {
    RunnerFixture r;
    View* view = r.view();
    // Turns a heading into a unit vector on the ground: 0 degrees looks along +z and 90 along +x.
    auto heading = [](float degrees) {
        return Vector3{std::sin(degrees * Mathf::Deg2Rad), 0.0f,
                       std::cos(degrees * Mathf::Deg2Rad)};
    };
    r.player()->setEnabled(false);  // keeps the runner from setting the heading itself
    view->forwardTarget = heading(170.0f);
    // Long enough for the smoothed turn to settle at 170 degrees, so that the next part starts
    // from a known heading.
    r.Wait(4.0f);
    EXPECT_NEAR(Mathf::DeltaAngle(view->turn(), 170.0f), 0.0f, 0.05f);
    // -170 is the same heading as 190, 20 degrees on from 170. Going the long way round would take
    // 340 degrees through zero.
    view->forwardTarget = heading(-170.0f);
    float passed = 0.0f;
    for (int i = 0; i < 240; ++i) {
        r.Frame();
        // Measured from 170, the short way runs from 0 up to 20. A turn the other way would go
        // negative at once, and an overshoot would pass 20, so checking each frame catches both.
        float fromStart = Mathf::DeltaAngle(170.0f, view->turn());
        EXPECT_GE(fromStart, -0.01f);
        EXPECT_LE(fromStart, 20.01f);
        passed = std::max(passed, fromStart);
    }
    // Staying in range is not enough, as a view that did not turn at all would pass too; the
    // largest value shows that the turn was completed.
    EXPECT_NEAR(passed, 20.0f, 0.05f);
    // Reads the heading from the transform as well, with the tilt dropped by setting y to zero, so
    // that turn() and the real rotation are known to agree.
    Vector3 facing = view->transform()->forward();
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), {facing.x, 0, facing.z}, Vector3::up()),
                -170.0f, 0.1f);
}

// Running: the character in the lower half, the road's edges and the sword's reach at power 8
// across, and the road far ahead. At the finish: the runner and the top of the score tower.
TEST(ViewTest, AnchorsFrameTheRunAndTheFinishOnPhoneScreens) {
    for (int height : {1920, 2340}) {
        SCOPED_TRACE(height);
        RunnerFixture r(Screen(1080, height));
        Player* player = r.player();
        // Growth takes a difference, so this reaches power 8 from whatever power the sword starts
        // with.
        player->sword->Growth(8 - player->sword->power, false);
        r.game->Run();
        r.Wait(1.5f);
        const Camera& cam = *r.view()->cam;
        Transform* t = player->transform();
        // On the -1 to 1 scale, -0.2 is 40% of the way up the screen; the 0.3 asked of the road 30
        // units ahead is 65%.
        EXPECT_LT(OnScreen(cam, t->position()).y, -0.2f);
        ExpectInside(cam, t->TransformPoint({0, 1.8f, 0}), "head");
        ExpectInside(cam, t->TransformPoint({-4.5f, 0, 1.0f}), "left edge of the road");
        ExpectInside(cam, t->TransformPoint({4.5f, 0, 1.0f}), "right edge of the road");
        EXPECT_GT(OnScreen(cam, t->TransformPoint({0, 0, 30.0f})).y, 0.3f);
        for (float side : {-90.0f, 90.0f}) {
            // Turns the control a quarter to either side, which puts the blade's reach across the
            // screen, where a narrow phone has the least room. The tip is the far end of the
            // mesh's bounds along its own z.
            player->control->setLocalEulerAngles({0, side, 0});
            MeshRenderer* blade = player->sword->model;
            ExpectInside(cam, blade->transform()->TransformPoint({0, 0, blade->boundsMax.z}),
                         "sword tip");
        }

        // Where the Slice finish puts the runner: before the top block, half a unit above it.
        r.game->Finish();
        Finish* finish = r.game->level->finish;
        ASSERT_NE(finish, nullptr);
        Transform* top = finish->GetFactor(0)->transform();
        // The runner is placed by hand instead of playing the finish, and the wait that follows
        // gives the camera time to settle on the new position.
        t->setPosition(top->position() + Vector3(0, 0.5f, 0) - top->forward() * 2.0f);
        r.Wait(2.0f);
        ExpectInside(cam, t->position(), "runner's feet");
        ExpectInside(cam, t->TransformPoint({0, 1.8f, 0}), "runner's head");
        for (int v = 0; v < 5; ++v)
            ExpectInside(cam, finish->GetFactor(v)->transform()->position(), "block");
    }
}

// Once each finish has completed and the camera has come round, it sees the character's face,
// with no block of the tower still standing between them.
TEST(ViewTest, CompleteCameraSeesTheCharacterFromTheFrontAfterEveryFinish) {
    for (GameState finishState : {GameState::Finish, GameState::Bonus, GameState::Build}) {
        SCOPED_TRACE(GameStateName(finishState));
        FinishFixture f({{"Factor", 10}, {"Power", 3}});
        Player* player = f.player();
        f.Begin(finishState);
        f.Wait(0.8f);
        // The finishes end differently: slicing needs taps and a last hit, throwing needs a throw
        // with its power, and building completes without further input.
        if (finishState == GameState::Finish) {
            f.Tap();
            f.Tap();
            f.Wait(0.2f);
            player->LastHit();
        }
        if (finishState == GameState::Bonus) player->Throw(2);
        ASSERT_TRUE(f.UntilComplete(3.0f));
        f.Wait(1.5f);

        const Camera& cam = *f.game->view->cam;
        Transform* body = player->animator->transform();
        Vector3 eye = cam.transform()->position();
        Vector3 head = body->TransformPoint({0, 1.6f, 0});
        ExpectInside(cam, head, "head");
        ExpectInside(cam, body->position(), "feet");
        // Height is dropped so that only the direction on the ground counts. A dot product above
        // 0.3 means the camera is within about 72 degrees of where the character faces.
        Vector3 toCamera = eye - body->position();
        toCamera.y = 0;
        EXPECT_GT(Vector3::Dot(body->forward(), toCamera.normalized()), 0.3f);
        for (ScoreFactor* block : f.finish()->factors) {
            // Blocks that were hit no longer count as standing, and the list may hold null
            // entries.
            if (!block || block->wasHit()) continue;
            for (MeshRenderer* part :
                 block->gameObject()->GetComponentsInChildren<MeshRenderer>()) {
                // Walks the line from the camera to the head in 101 points. Each is moved into the
                // part's local space, where its bounds are a plain box even if the block is turned
                // or scaled.
                for (int i = 0; i <= 100; ++i) {
                    Vector3 p = part->transform()->InverseTransformPoint(
                        Vector3::Lerp(eye, head, static_cast<float>(i) / 100.0f));
                    bool inside = p.x > part->boundsMin.x && p.x < part->boundsMax.x &&
                                  p.y > part->boundsMin.y && p.y < part->boundsMax.y &&
                                  p.z > part->boundsMin.z && p.z < part->boundsMax.z;
                    ASSERT_FALSE(inside) << "block " << block->factor;
                }
            }
        }
    }
}

// The fail screen's camera keeps the fallen character in sight below the revive button.
TEST(ViewTest, FallenCharacterLiesBelowTheReviveButton) {
    RunnerFixture r;
    r.Touch();
    r.Wait(1.5f);
    r.game->Fail();
    // The fail screen opens about a second after the failure; the rest of the wait lets the fall
    // and the camera come to rest.
    r.Wait(2.5f);
    ASSERT_TRUE(r.game->fail->gameObject()->activeSelf());
    const Camera& cam = *r.view()->cam;
    Vector3 body = r.player()->body->transform()->position();
    ExpectInside(cam, body, "fallen body");
    Vector2 s = OnScreen(cam, body);
    // Maps -1 to 1 onto pixels counted from the bottom, the same units as the button's corners: y
    // = -0.5 on a 1920 pixel screen becomes 480.
    float y = (s.y + 1.0f) * 0.5f * static_cast<float>(Input::screenHeight());
    auto* button = r.game->fail->revive->gameObject()->GetComponent<RectTransform>();
    ASSERT_NE(button, nullptr);
    EXPECT_LT(y, button->screenCorners()[0].y);
}

// A grown blade pulls the camera out along its offset, so the runner keeps its place on the
// screen, stays a readable figure and the road ahead shows; the pull stops growing at its cap.
TEST(ViewTest, GrownBladePullsTheCameraBackAndKeepsTheRunnerReadable) {
    float lastPull = 0.0f;
    for (int power : {3, 10, 30, 70, 150, 400}) {
        SCOPED_TRACE(power);
        RunnerFixture r(Screen(1080, 1920));
        Player* player = r.player();
        player->sword->Growth(power - player->sword->power, false);
        r.game->Run();
        r.Wait(2.0f);
        View* view = r.view();
        const Camera& cam = *view->cam;
        EXPECT_GE(view->pull(), lastPull);
        EXPECT_LE(view->pull(), View::PullFor(1e6f));
        if (power <= 10) {
            EXPECT_NEAR(view->pull(), 1.0f, 1e-3f);
        }
        lastPull = view->pull();
        EXPECT_LT(Vector3::Distance(cam.transform()->localPosition(),
                                    view->pose()->localPosition() * view->pull()),
                  1e-3f);
        Transform* t = player->transform();
        Vector2 feet = OnScreen(cam, t->position()),
                head = OnScreen(cam, t->TransformPoint({0, 1.8f, 0}));
        ExpectInside(cam, t->position(), "feet");
        ExpectInside(cam, t->TransformPoint({0, 1.8f, 0}), "head");
        EXPECT_LT(feet.y, -0.2f);
        // At least 40 of the 1920 pixels tall.
        EXPECT_GT((head.y - feet.y) * 0.5f * 1920.0f, 40.0f);
        EXPECT_GT(OnScreen(cam, t->TransformPoint({0, 0, 30.0f})).y, 0.3f);
    }
    EXPECT_GT(lastPull, 1.5f);
}

// However far the last hit carries the runner down the tower, the chequered banner over the
// finish line (the arch's top, above 2.85) never stands between the camera and the runner.
TEST(ViewTest, LastHitIsNeverSeenThroughTheFinishBanner) {
    for (auto [taps, power] : {std::pair{1, 3}, std::pair{12, 10}, std::pair{1, 70}}) {
        SCOPED_TRACE(power);
        FinishFixture f({{"Factor", 20}, {"Power", power}});
        Player* player = f.player();
        FinishLine* line = f.level()->finish->gameObject()->GetComponentInChildren<FinishLine>();
        ASSERT_NE(line, nullptr);
        MeshRenderer* arch = line->arch->gameObject()->GetComponent<MeshRenderer>();
        ASSERT_NE(arch, nullptr);
        f.Begin(GameState::Finish);
        f.game->view->UpdateState(0.5f);
        f.Wait(0.8f);
        for (int i = 0; i < taps; ++i) {
            f.Tap();
            f.Wait(0.1f);
        }
        player->LastHit();
        int frames = 0;
        while (f.game.state() != GameState::Complete && frames++ < 600) {
            f.Frame();
            Vector3 eye = f.game->view->cam->transform()->position();
            Vector3 chest = player->transform()->position() + Vector3::up();
            for (int i = 0; i <= 50; ++i) {
                Vector3 p = arch->transform()->InverseTransformPoint(
                    Vector3::Lerp(eye, chest, static_cast<float>(i) / 50.0f));
                bool inside = p.x > arch->boundsMin.x && p.x < arch->boundsMax.x && p.y > 2.85f &&
                              p.y < arch->boundsMax.y && p.z > arch->boundsMin.z - 0.2f &&
                              p.z < arch->boundsMax.z + 0.2f;
                ASSERT_FALSE(inside) << "frame " << frames;
            }
        }
        EXPECT_EQ(f.game.state(), GameState::Complete);
    }
}
