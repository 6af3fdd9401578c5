#pragma once
#include <memory>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/physics/Shape.h"

class Application;
class Collider;
class Rigidbody;

// Steps bodies and reports trigger contacts that begin. One world per application; colliders and
// bodies register themselves when their object becomes active (and the world picks up those
// already active when it is made).
//
// The world steps in the frame loop's Physics phase, with the fixed step. Each step: dynamic
// bodies take gravity and forces, rest on solid colliders (contacts along the axis of least
// penetration, with friction and a little bounce; what still overlaps is pushed out) and move;
// then trigger overlaps are found and their beginnings told to both sides, in the order the
// colliders registered. Interpolating bodies are placed in the Tweens phase, before LateUpdate.
//
// A trigger contact needs two enabled colliders on active objects, at least one trigger, at
// least one rigid body, and not one and the same body for both. Colliders without a body sit in
// a grid on x and z that is updated only for those that moved.
//
// Dynamic bodies that already overlap when they start to move (the halves of a cut block, the
// parts of a ragdoll) leave each other alone until they have come apart. A body rests only on
// solid colliders: one with triggers only falls through everything.
class PhysicsWorld {
public:
    static inline Vector3 gravity = {0, -9.81f, 0};
    static inline float friction = 0.6f;
    static inline float bounciness = 0.15f;

    explicit PhysicsWorld(Application& app);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    static PhysicsWorld* current() { return current_; }

    void Step(float dt);
    void Add(Collider* collider);
    void Remove(Collider* collider);
    void Add(Rigidbody* body);
    void Remove(Rigidbody* body);
    // Told by a collider or a body whose settings changed.
    void Changed(Collider* collider);
    void Changed(Rigidbody* body);

    // Enabled colliders on active objects that overlap the shape, in registration order.
    void Overlap(const Shape& shape, std::vector<Collider*>& out, bool includeTriggers = true);

    // Number of trigger contacts that began since the world was made (for tests and benches).
    long long contactsBegun() const { return contactsBegun_; }
    int colliderCount() const;
    int bodyCount() const;

private:
    struct Impl;
    void Interpolate();
    void Dispatch();

    static inline PhysicsWorld* current_ = nullptr;
    std::unique_ptr<Impl> impl_;
    std::shared_ptr<bool> alive_;
    long long contactsBegun_ = 0;
};
