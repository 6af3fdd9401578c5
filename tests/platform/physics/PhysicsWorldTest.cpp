// The world: fixed steps, interpolation, and colliders outliving it.
#include "PhysicsFixture.h"

using namespace PhysicsTesting;

TEST(PhysicsTime, StepsFollowTheFixedStepAndTheTimeScale) {
    struct Clock {
        float fixedDeltaTime, timeScale;
    };
    for (Clock c : {Clock{0.02f, 1}, Clock{0.01f, 1}, Clock{0.02f, 0.5f}, Clock{0.002f, 0.1f}}) {
        SCOPED_TRACE(testing::Message() << c.fixedDeltaTime << " s steps at " << c.timeScale);
        Application app;
        PhysicsWorld world(app);
        Time::fixedDeltaTime = c.fixedDeltaTime;
        Time::timeScale = c.timeScale;
        GameObject* o = NewObject("falling");
        Solid(o);
        Rigidbody* body = Body(o, false);
        for (int i = 0; i < 60; ++i) app.Step(1 / 60.0f);
        float t = c.timeScale;  // one second of real time
        float steps = std::round(t / c.fixedDeltaTime);
        // Semi-implicit Euler falls g t^2 (1 + 1/n) / 2 in n steps.
        float expected = 0.5f * 9.81f * t * t * (1 + 1 / steps);
        EXPECT_NEAR(-o->transform()->position().y, expected, expected * 0.03f);
        EXPECT_NEAR(body->velocity.y, -9.81f * t, 9.81f * t * 0.03f);
    }
}

TEST_F(PhysicsTest, InterpolatedBodiesAreShownBetweenTheirLastTwoSteps) {
    Rigidbody* bodies[2];
    for (int i = 0; i < 2; ++i) {
        GameObject* o = NewObject(i ? "smooth" : "plain");
        o->transform()->setPosition({i * 3.0f, 0, 0});
        Solid(o);
        bodies[i] = Body(o, false);
        bodies[i]->interpolate = i == 1;
    }
    bool lagged = false;
    for (int frame = 0; frame < 40; ++frame) {
        app.Step(1 / 60.0f);
        float plain = bodies[0]->transform()->position().y;
        float smooth = bodies[1]->transform()->position().y;
        float stepTravel = -bodies[0]->velocity.y * Time::fixedDeltaTime;
        EXPECT_GE(smooth, plain - 1e-4f);
        EXPECT_LE(smooth - plain, stepTravel + 1e-4f);
        lagged = lagged || smooth > plain + 1e-3f;
    }
    EXPECT_TRUE(lagged);
    // Showing a body between steps does not change its motion.
    EXPECT_NEAR(bodies[1]->velocity.y, bodies[0]->velocity.y, 1e-5f);
    // Moving an interpolated body by hand puts it there.
    bodies[1]->velocity = {};
    bodies[1]->transform()->setPosition({3, 10, 0});
    Frames(1);
    EXPECT_NEAR(bodies[1]->transform()->position().y, 10, 0.05f);
}

TEST(PhysicsWorldLife, CollidersJoinOnlyAWorldThatExistsAndOutliveIt) {
    journal.clear();
    Application app;
    GameObject* block = Thing("block", {0, 0, 0});
    Solid(block, true);
    GameObject* runner = Thing("runner", {0, 0, 0});
    Solid(runner);
    Body(runner);
    app.Step(0.02f);  // no world: nothing happens
    EXPECT_TRUE(journal.empty());
    {
        PhysicsWorld world(app);  // picks up what is active
        EXPECT_EQ(world.colliderCount(), 2);
        app.Step(0.02f);
        EXPECT_EQ(world.contactsBegun(), 1);
        Destroy(block);
        app.Step(0.02f);
        EXPECT_EQ(world.colliderCount(), 1);
    }
    app.Step(0.02f);  // the world is gone; its hooks do nothing
    runner->SetActive(false);
    runner->SetActive(true);
    EXPECT_EQ(journal.size(), 2u);
}
