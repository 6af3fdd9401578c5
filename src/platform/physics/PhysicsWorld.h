#pragma once
#include <vector>

#include "platform/math/Vector.h"

class Application;
class Collider;
class Rigidbody;

// Steps bodies and reports trigger contacts that begin. One world per application; colliders and
// bodies register themselves when their object becomes active.
class PhysicsWorld {
public:
    static inline Vector3 gravity = {0, -9.81f, 0};

    explicit PhysicsWorld(Application& app);
    ~PhysicsWorld();
    static PhysicsWorld* current();

    void Step(float dt);
    void Add(Collider* collider);
    void Remove(Collider* collider);
    void Add(Rigidbody* body);
    void Remove(Rigidbody* body);

    // Number of trigger contacts that began since the world was made (for tests and benches).
    long long contactsBegun() const { return contactsBegun_; }

private:
    struct Impl;
    Impl* impl_;
    long long contactsBegun_ = 0;
};
