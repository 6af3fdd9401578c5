#pragma once
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

// A body the physics world moves. Kinematic bodies are moved by their transform only.
class Rigidbody : public Component {
public:
    bool isKinematic = false;
    bool useGravity = true;
    bool interpolate = false;
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    Vector3 velocity;
    Vector3 angularVelocity;  // radians per second, world axes

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    bool IsSleeping() const { return sleeping_; }
    void WakeUp() { sleeping_ = false; }

protected:
    void OnOwnerActivated(bool active) override;
    ~Rigidbody() override;

private:
    friend class PhysicsWorld;
    Vector3 pendingForce_;  // accumulated until the next step
    Vector3 pendingTorque_;
    bool sleeping_ = false;
    bool registered_ = false;
    float restTime_ = 0.0f;
};
