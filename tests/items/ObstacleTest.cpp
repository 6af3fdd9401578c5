#include <gtest/gtest.h>

#include <cmath>

#include "ItemFixture.h"
#include "items/MoveShield.h"
#include "items/Shield.h"
#include "platform/physics/Collider.h"
#include "platform/random/Random.h"

namespace {
bool SameState(const Random::State& a, const Random::State& b) {
    for (int i = 0; i < 4; ++i)
        if (a.s[i] != b.s[i]) return false;
    return true;
}
}  // namespace

// The blade breaks a shield for one power and five points; with one power left that is the end.
TEST(ObstacleTest, BreakingCostsOnePower) {
    const struct {
        int power, after;
        GameState state;
    } rows[] = {{3, 2, GameState::Run}, {1, 1, GameState::Fail}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.power);
        for (const char* name : {"shield", "moveshield"}) {
            SCOPED_TRACE(name);
            ItemFixture f;
            f.Run();
            f.SetPower(row.power);
            Item* obstacle = f.Make<Item>(name, f.Aside());
            Handle<GameObject> object(obstacle->gameObject());
            obstacle->Enter(*f.sword());
            EXPECT_EQ(f.sword()->power, row.after);
            EXPECT_EQ(f.player()->score, 5);
            EXPECT_EQ(f.game.state(), row.state);
            EXPECT_FALSE(obstacle->coll->enabled());
            f.Wait(1.5f);          // a failure slows time for a moment
            EXPECT_FALSE(object);  // shrunk away
        }
    }
}

// A shield the blade missed: the body's contact fails the run, and a repeated contact changes
// nothing more.
TEST(ObstacleTest, RunnerTouchingAShieldFailsOnce) {
    ItemFixture f;
    f.Run();
    f.SetPower(5);
    // Straight ahead of the body, with the blade held out to the right.
    Vector3 ahead = f.player()->transform()->position() + f.player()->transform()->forward() * 0.3f;
    Shield* shield = f.Make<Shield>("shield", ahead, 0.0f);
    f.Wait(0.1f);
    EXPECT_EQ(f.game.state(), GameState::Fail);
    EXPECT_FALSE(shield->coll->isTrigger());
    EXPECT_TRUE(shield->meshColl->enabled());
    int fails = f.game.CountAnalytics("\"status\":\"fail\"");
    EXPECT_EQ(fails, 1);
    shield->Enter(*f.player());
    shield->Enter(*f.player());
    f.Wait(0.5f);
    EXPECT_EQ(f.game.CountAnalytics("\"status\":\"fail\""), fails);
    EXPECT_EQ(f.game.state(), GameState::Fail);
}

// A gate sweeps straight to the left of its start (its own left) and back, with no random phase.
TEST(ObstacleTest, GateSweepsToItsLeftAndBack) {
    ItemFixture f;
    Vector3 start = f.Aside();
    MoveShield* gate = f.Make<MoveShield>("moveshield", start, 90.0f,
                                          {{"type", "gate"}, {"time", "1"}, {"amplitude", "2"}});
    Vector3 left = gate->transform()->right() * -2.0f;  // yawed 90°: its left is the world's +z
    Random::State before = Random::state();
    f.Frame();  // Start
    EXPECT_TRUE(SameState(Random::state(), before));
    const struct {
        float at, along;  // seconds after the start, fraction of the way out
    } samples[] = {{0.5f, 0.5f}, {1.0f, 1.0f}, {1.5f, 0.5f}, {2.0f, 0.0f}, {3.0f, 1.0f}};
    float clock = 0.0f;
    for (const auto& s : samples) {
        f.Wait(s.at - clock);
        clock = s.at;
        Vector3 p = gate->transform()->position();
        EXPECT_NEAR(Vector3::Distance(p, start + left * s.along), 0.0f, 0.12f) << s.at;
    }
}

// Each pattern stays in its own geometry: sweeps on their line between the two ends, turns in
// place about their own axis.
TEST(ObstacleTest, EveryPatternMovesAsSetUp) {
    const char* types[] = {"horizontal", "vertical", "spin", "prop"};
    for (int seed = 0; seed < 3; ++seed)
        for (const char* type : types) {
            SCOPED_TRACE(std::string(type) + " " + std::to_string(seed));
            ItemFixture f;
            Random::InitState(seed);
            Vector3 start = f.Aside();
            MoveShield* shield = f.Make<MoveShield>(
                "moveshield", start, 0.0f, {{"type", type}, {"time", "0.5"}, {"amplitude", "1.5"}});
            Transform* t = shield->transform();
            float lowest = 1e9f, highest = -1e9f, turned = 0.0f;
            for (int i = 0; i < 150; ++i) {
                f.Frame();
                Vector3 off = t->position() - start;
                std::string name = type;
                if (name == "horizontal") {
                    EXPECT_NEAR(std::fabs(off.y) + std::fabs(off.z), 0.0f, 1e-3f);
                    lowest = std::min(lowest, off.x), highest = std::max(highest, off.x);
                } else if (name == "vertical") {
                    EXPECT_NEAR(std::fabs(off.x) + std::fabs(off.z), 0.0f, 1e-3f);
                    lowest = std::min(lowest, off.y), highest = std::max(highest, off.y);
                } else if (name == "spin") {
                    EXPECT_NEAR(std::fabs(off.x), 1.5f, 1e-3f);
                    EXPECT_NEAR(Vector3::Dot(t->up(), Vector3::up()), 1.0f, 1e-3f);
                    turned = std::max(turned, Vector3::Angle(t->forward(), Vector3::forward()));
                } else {
                    EXPECT_NEAR(Vector3::Distance(off, {0, 1.5f, 0}), 0.0f, 1e-3f);
                    EXPECT_NEAR(Vector3::Dot(t->forward(), Vector3::forward()), 1.0f, 1e-3f);
                    turned = std::max(turned, Vector3::Angle(t->up(), Vector3::up()));
                }
            }
            if (std::string(type) == "horizontal") {
                EXPECT_NEAR(lowest, -1.5f, 0.05f);
                EXPECT_NEAR(highest, 1.5f, 0.05f);
            } else if (std::string(type) == "vertical") {
                EXPECT_NEAR(lowest, 0.0f, 0.05f);
                EXPECT_NEAR(highest, 1.5f, 0.05f);
            } else {
                EXPECT_GT(turned, 170.0f);
            }
        }
}
