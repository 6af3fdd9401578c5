/*
 * Turns pushes from the game into velocity at once, or into sums that the world's Integrate
 * applies and clears. Each accepted push wakes the body, while Sleep wipes velocities and sums
 * together. The body joins the current world when its owner is activated and leaves it on
 * deactivation or destruction.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"

void Rigidbody::setIsKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    if (world_) world_->Changed(this);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (isKinematic_) return;
    switch (mode) {
        case ForceMode::Force:
            // Divided by the mass right away: 10 on a mass of 2 adds 0.1 to the speed in a step of
            // 0.02 s.
            pendingAcceleration_ += force / SafeMass();
            break;
        case ForceMode::Acceleration:
            pendingAcceleration_ += force;
            break;
        case ForceMode::Impulse:
            velocity += force / SafeMass();
            break;
        case ForceMode::VelocityChange:
            velocity += force;
            break;
    }
    WakeUp();
}

void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) {
    AddForce(transform()->TransformDirection(force), mode);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (isKinematic_) return;
    switch (mode) {
        case ForceMode::Force:
            // Kept undivided, because Integrate works out the inertia afresh before using it.
            pendingTorque_ += torque;
            break;
        case ForceMode::Acceleration:
            pendingAngularAcceleration_ += torque;
            break;
        case ForceMode::Impulse:
            pendingAngularImpulse_ += torque;
            break;
        case ForceMode::VelocityChange:
            angularVelocity += torque;
            break;
    }
    WakeUp();
}

void Rigidbody::AddRelativeTorque(Vector3 torque, ForceMode mode) {
    AddTorque(transform()->TransformDirection(torque), mode);
}

void Rigidbody::Sleep() {
    sleeping_ = true;
    // Any speed left here would make Integrate wake the body again.
    velocity = angularVelocity = Vector3{};
    pendingAcceleration_ = pendingTorque_ = Vector3{};
    pendingAngularImpulse_ = pendingAngularAcceleration_ = Vector3{};
}

void Rigidbody::OnOwnerActivated(bool active) {
    if (active) {
        if (!world_)
            if (PhysicsWorld* world = PhysicsWorld::current()) world->Add(this);
    } else if (world_) {
        world_->Remove(this);
    }
}

Rigidbody::~Rigidbody() {
    if (world_) world_->Remove(this);
}
