// Bodies: which body a collider belongs to, mass, inertia and forces.
#include "PhysicsFixture.h"

using namespace PhysicsTesting;

// A collider belongs to the nearest body above it, as bodies come and go around it.
TEST_F(PhysicsTest, CollidersTakeTheNearestBodyAsBodiesComeAndGo) {
    // The item is a solid with no body, so it can only meet the blade while a body stands
    // somewhere above the blade.
    Solid(Thing("item", {0, 0, 0}));
    GameObject* top = Thing("top", {0, 0, -5});
    GameObject* middle = Thing("middle", {0, 0, -5}, top->transform());
    Solid(Thing("blade", {0, 0, -5}, middle->transform()), true);
    Frames(1);
    // Both bodies arrive after the blade's collider already exists. The nearer one, on middle, has
    // to claim it, which is why the first sweep logs middle<item and not top<item.
    Rigidbody* bodies[] = {Body(top), Body(middle)};
    // The first step runs with top 5 units away, which ends the contact of the sweep before and
    // lets the blade meet the item anew. The move back at the end is only seen by the next sweep's
    // first step.
    auto sweep = [&] {
        Frames(1);
        top->transform()->setPosition({0, 0, 0});
        Frames(1);
        top->transform()->setPosition({0, 0, -5});
    };
    sweep();
    Scene::current()->DestroyComponent(bodies[1]);
    sweep();
    Scene::current()->DestroyComponent(bodies[0]);
    sweep();  // two colliders without a body never meet
    // Three entries for each sweep that has a body: the item, the blade, then the object holding
    // the blade's body. Removing middle's body hands the blade to top, so only the last entry
    // changes.
    EXPECT_EQ(journal, (std::vector<std::string>{"item<blade", "blade<item", "middle<item",
                                                 "item<blade", "blade<item", "top<item"}));
}

// The colliders of one object hear of its moves together: whichever of them goes, the others
// still follow the object.
TEST_F(PhysicsTest, CollidersOfOneObjectFollowItWhenOneOfThemGoes) {
    GameObject* runner = Thing("runner", {0, 0, 0});
    Solid(runner, true);
    Body(runner);
    // Each of the three boxes is removed once, so the first, middle and last one added are all
    // covered. The runner stays at the origin throughout.
    for (int gone = 0; gone < 3; ++gone) {
        SCOPED_TRACE(gone);
        journal.clear();
        GameObject* gate = Thing("gate", {0, 0, 10});
        BoxCollider* boxes[] = {Solid(gate), Solid(gate), Solid(gate)};
        Frames(1);
        Scene::current()->DestroyComponent(boxes[gone]);
        // One box is gone, one stays enabled and one is disabled, so exactly one can meet the
        // runner. With gone = 2 the enabled one is boxes[0]. The removed box is compared by
        // address only.
        for (BoxCollider* box : boxes)
            if (box != boxes[gone]) box->setEnabled(box == boxes[(gone + 1) % 3]);
        Frames(1);
        gate->transform()->setPosition({0, 0, 0});
        Frames(1);
        EXPECT_EQ(journal, (std::vector<std::string>{"runner<gate", "gate<runner"}));
        // The gate goes at once, so the next round's gate is the only one that can reach the
        // runner.
        Scene::current()->DestroyImmediate(gate);
    }
}

TEST_F(PhysicsTest, InertiaFollowsTheCollidersAndTheMass) {
    GravityScope noGravity({0, 0, 0});
    GameObject* o = NewObject("body");
    Solid(o);
    BoxCollider* far = Solid(o);
    // Enabled, this box spans z 2.5 to 3.5 and stretches the joint bounds from -0.5 to 3.5, which
    // is 4 long.
    far->setCenter({0, 0, 3});
    far->setEnabled(false);
    Rigidbody* b = Body(o, false);
    b->mass = 2;
    // Without drag the spin read after the step is the impulse times the inverse inertia, with
    // nothing lost.
    b->angularDrag = 0;
    Frames(1);
    // The spin one angular impulse about y gives: the inverse inertia of the bounds' box.
    auto spin = [&] {
        // Spin left from the call before would add to the new push. The body has turned about y
        // meanwhile, but that leaves its inertia about y unchanged.
        b->angularVelocity = {};
        b->AddTorque({0, 1, 0}, ForceMode::Impulse);
        Frames(1);
        return b->angularVelocity.y;
    };
    // Inertia is 2 / 12 * (1 + 1) = 1/3, so a unit impulse gives 3.
    EXPECT_NEAR(spin(), 3.0f, 1e-3f);  // a unit cube of mass 2
    far->setEnabled(true);             // 1 x 1 x 4 now: 1 / (2 / 3 * (0.25 + 4))
    EXPECT_NEAR(spin(), 1.0f / (2.0f / 3.0f * 4.25f), 1e-3f);
    far->setEnabled(false);
    EXPECT_NEAR(spin(), 3.0f, 1e-3f);
    b->mass = 4;
    EXPECT_NEAR(spin(), 1.5f, 1e-3f);
}

TEST_F(PhysicsTest, ForcesFollowTheirMode) {
    GravityScope noGravity({0, 0, 0});
    struct Push {
        const char* name;
        std::function<void(Rigidbody&)> apply;
        Vector3 velocity, angularVelocity;
    };
    // Mass 2, a unit cube (inertia 1/3), turned so that its own +z is the world's +x.
    const Push pushes[] = {
        {"impulse",
         [](Rigidbody& b) {
             b.AddForce({0, 0, 4}, ForceMode::Impulse);
         },
         {0, 0, 2},
         {}},
        {"velocity change",
         [](Rigidbody& b) {
             b.AddForce({0, 0, 4}, ForceMode::VelocityChange);
         },
         {0, 0, 4},
         {}},
        {"force over the step",
         [](Rigidbody& b) {
             // The default mode scales by the step and divides by the mass: 100 * 0.02 / 2 = 1.
             b.AddForce({0, 0, 100});
         },
         {0, 0, 1},
         {}},
        {"acceleration over the step",
         [](Rigidbody& b) {
             // The mass drops out here: 100 * 0.02 = 2.
             b.AddForce({0, 0, 100}, ForceMode::Acceleration);
         },
         {0, 0, 2},
         {}},
        {"impulse in own axes",
         [](Rigidbody& b) {
             b.AddRelativeForce({0, 0, 4}, ForceMode::Impulse);
         },
         {2, 0, 0},
         {}},
        {"angular impulse in own axes",
         [](Rigidbody& b) {
             // Own z is world x, and 0.5 / (1/3) = 1.5.
             b.AddRelativeTorque({0, 0, 0.5f}, ForceMode::Impulse);
         },
         {},
         {1.5f, 0, 0}},
        {"torque over the step",
         [](Rigidbody& b) {
             b.AddTorque({0, 50, 0});
         },
         {},
         {0, 3, 0}},
        {"angular velocity change",
         [](Rigidbody& b) {
             b.AddTorque({0, 2, 0}, ForceMode::VelocityChange);
         },
         {},
         {0, 2, 0}},
        {"kinematic bodies ignore pushes",
         [](Rigidbody& b) {
             // The switch comes before the pushes, so they reach a body that is already kinematic.
             b.setIsKinematic(true);
             b.AddForce({0, 0, 4}, ForceMode::Impulse);
             b.AddTorque({0, 2, 0}, ForceMode::VelocityChange);
         },
         {},
         {}},
    };
    for (const Push& p : pushes) {
        SCOPED_TRACE(p.name);
        GameObject* o = NewObject("body");
        o->transform()->setEulerAngles({0, 90, 0});
        Solid(o);
        Rigidbody* b = Body(o, false);
        b->mass = 2;
        b->angularDrag = 0;
        Frames(1);
        p.apply(*b);
        Frames(1);
        EXPECT_NEAR((b->velocity - p.velocity).magnitude(), 0, 1e-4f);
        EXPECT_NEAR((b->angularVelocity - p.angularVelocity).magnitude(), 0, 1e-3f);
        // The new velocity already moves the body in the step that applies it: a velocity of 2
        // gives 0.04.
        EXPECT_NEAR((o->transform()->position() - p.velocity * 0.02f).magnitude(), 0, 1e-4f);
        Destroy(o);
        Frames(1);
    }
}
