#pragma once
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

class PhysicsWorld;

enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

// A body the physics world moves. Kinematic bodies are moved by their transform only; dynamic
// ones fall, tumble and come to rest on solid colliders. The body moves every collider on its
// object and below it, down to the next body.
//
// Linear impulses and velocity changes apply at once; forces, accelerations and angular impulses
// (which need the body's inertia) at the next physics step. An interpolating body is shown
// between its last two physics poses, so it moves smoothly when frames and steps do not line up.
class Rigidbody : public Component {
public:
    SABRE_COMPONENT(Rigidbody, Component);
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool kinematic);
    bool useGravity = true;
    bool interpolate = false;
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    float maxAngularVelocity = 7.0f;  // radians per second
    Vector3 velocity;
    Vector3 angularVelocity;  // radians per second, world axes
    // Debris (the pieces a cut throws off) meets solid colliders, kinematic bodies and other
    // debris, but never another moving body: what only shows cannot push a body that plays.
    bool debris = false;

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    bool IsSleeping() const { return sleeping_; }
    void WakeUp() {
        sleeping_ = false;
        restTime_ = 0.0f;
    }
    void Sleep();
    ~Rigidbody() override;

protected:
    void OnOwnerActivated(bool active) override;

private:
    friend class PhysicsWorld;
    float SafeMass() const { return mass > 1e-4f ? mass : 1e-4f; }

    PhysicsWorld* world_ = nullptr;
    int slot_ = -1;
    bool isKinematic_ = false;
    // Collected until the next step, in world axes.
    Vector3 pendingAcceleration_;
    Vector3 pendingTorque_;  // over the step
    Vector3 pendingAngularImpulse_;
    Vector3 pendingAngularAcceleration_;
    bool sleeping_ = false;
    float restTime_ = 0.0f;

    // Mass properties from the colliders, in the body's own axes.
    Vector3 centerOfMass_;
    Vector3 inverseInertia_ = {6.0f, 6.0f, 6.0f};

    // The pose the physics computed, the one before, and what was last written to the
    // transform; a transform that differs from the written pose was moved by the game.
    bool poseValid_ = false;
    Vector3 physicsPosition_, previousPosition_, shownPosition_;
    Quaternion physicsRotation_, previousRotation_, shownRotation_;
};
