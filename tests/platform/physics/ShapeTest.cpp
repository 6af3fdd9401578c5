// Overlap tests between shapes.
#include "PhysicsFixture.h"

using namespace PhysicsTesting;

TEST(PhysicsShapes, RotatedBoxesAreTestedAsOrientedBoxes) {
    // A 2 x 2 x 2 box turned 45 degrees about y is a diamond in x/z reaching 1.414 along the axes;
    // its axis-aligned bounds are the square of side 2.83.
    struct Probe {
        const char* name;
        LocalShape::Kind kind;
        Vector3 at;
        bool touches;
    };
    using K = LocalShape::Kind;
    // A face of the diamond lies where x + z = 1.414, so a point (d, d) is 1.414 d - 1 outside it.
    // For 0.75 that is 0.061, beyond the ball's radius of 0.05; for 0.73 it is 0.032, within it.
    const Probe probes[] = {
        {"ball in the bounds' corner", K::Sphere, {1.1f, 0, 1.1f}, false},
        {"ball just outside a face", K::Sphere, {0.75f, 0, 0.75f}, false},
        {"ball just within its radius of a face", K::Sphere, {0.73f, 0, 0.73f}, true},
        {"ball near a tip", K::Sphere, {1.3f, 0, 0}, true},
        {"ball inside", K::Sphere, {0.2f, 0.9f, 0.2f}, true},
        {"box in the bounds' corner", K::Box, {1.1f, 0, 1.1f}, false},
        {"box overlapping a face", K::Box, {0.7f, 0, 0.7f}, true},
        {"capsule in the bounds' corner", K::Capsule, {1.15f, 0, 1.15f}, false},
        {"capsule across a face", K::Capsule, {0.72f, 0, 0.72f}, true},
        {"capsule standing within its radius of the top", K::Capsule, {0.2f, 1.48f, 0.2f}, true},
        {"capsule standing beyond its radius over the top", K::Capsule, {0.2f, 1.52f, 0.2f}, false},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.name);
        // A new world for each probe starts its contact count at zero.
        Application app;
        PhysicsWorld world(app);
        GameObject* block = NewObject("block");
        block->transform()->setEulerAngles({0, 45, 0});
        Solid(block)->setSize({2, 2, 2});
        GameObject* probe = NewObject("probe");
        probe->transform()->setPosition(p.at);
        // The block has no body, so without this one the pair would make no contact whatever the
        // shapes do.
        Body(probe);
        if (p.kind == K::Sphere) Solid<SphereCollider>(probe, true)->setRadius(0.05f);
        if (p.kind == K::Box) Solid(probe, true)->setSize({0.1f, 0.1f, 0.1f});
        if (p.kind == K::Capsule) {
            auto* capsule = Solid<CapsuleCollider>(probe, true);
            capsule->setRadius(0.05f);
            // The height includes the round ends, so the lowest point is 0.5 below the centre. At
            // y = 1.48 it reaches 0.98, under the block's top at 1; at 1.52 it stops at 1.02.
            capsule->setHeight(1.0f);
        }
        app.Step(0.02f);
        EXPECT_EQ(world.contactsBegun(), p.touches ? 1 : 0);
    }
}
