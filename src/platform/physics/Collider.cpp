/*
 * Connects colliders to the physics world and turns each kind's settings into a LocalShape.
 * Activation adds a collider to the current world; deactivation or destruction removes it, and
 * setting changes are reported only in between. World shape and bounds are rebuilt from the
 * transform on each call.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* t = transform(); t; t = t->parent())
        if (Rigidbody* body = t->gameObject()->GetComponent<Rigidbody>())
            if (!body->destroyed()) return body;
    return nullptr;
}

Shape Collider::worldShape() const {
    const Transform* t = transform();
    return Shape::Build(localShape(), t->position(), t->rotation(), t->lossyScale());
}

Collider::Bounds Collider::bounds() const {
    Shape s = worldShape();
    return {s.min, s.max};
}

void Collider::OnOwnerActivated(bool active) {
    if (active) {
        // A collider already in a world is not added twice; with no current world it stays out.
        if (!world_)
            if (PhysicsWorld* world = PhysicsWorld::current()) world->Add(this);
    } else if (world_) {
        world_->Remove(this);
    }
}

void Collider::Changed() {
    if (world_) world_->Changed(this);
}

Collider::~Collider() {
    // Covers destruction while still registered, which would leave the world a dangling pointer.
    if (world_) world_->Remove(this);
}

LocalShape BoxCollider::localShape() const {
    LocalShape s;
    s.kind = LocalShape::Kind::Box;
    s.center = center();
    s.halfSize = size_ * 0.5f;
    return s;
}

LocalShape SphereCollider::localShape() const {
    LocalShape s;
    s.kind = LocalShape::Kind::Sphere;
    s.center = center();
    s.radius = radius_;
    return s;
}

LocalShape CapsuleCollider::localShape() const {
    LocalShape s;
    s.kind = LocalShape::Kind::Capsule;
    s.center = center();
    s.radius = radius_;
    s.height = height_;
    s.direction = direction_;
    return s;
}

LocalShape MeshCollider::localShape() const {
    LocalShape s;
    s.kind = LocalShape::Kind::Box;
    // Mesh bounds need not surround the origin: min (0, 0, 0) and max (2, 4, 2) shift the centre
    // by (1, 2, 1), which is also the half size.
    s.center = center() + (meshMin_ + meshMax_) * 0.5f;
    s.halfSize = (meshMax_ - meshMin_) * 0.5f;
    return s;
}
