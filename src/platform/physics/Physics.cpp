/*
 * Turns a box or sphere given in world space into a Shape with unit scale and hands it to the
 * current world's Overlap, which appends the hits to `out`; when there is no world, `out` is left
 * as it was.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsWorld.h"

void Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation,
                         std::vector<Collider*>& out, bool includeTriggers) {
    PhysicsWorld* world = PhysicsWorld::current();
    if (!world) return;
    LocalShape local;
    local.kind = LocalShape::Kind::Box;
    local.halfSize = halfExtents;
    world->Overlap(Shape::Build(local, center, rotation, Vector3::one()), out, includeTriggers);
}

void Physics::OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& out,
                            bool includeTriggers) {
    PhysicsWorld* world = PhysicsWorld::current();
    if (!world) return;
    LocalShape local;
    local.kind = LocalShape::Kind::Sphere;
    local.radius = radius;
    world->Overlap(Shape::Build(local, center, Quaternion::identity(), Vector3::one()), out,
                   includeTriggers);
}
