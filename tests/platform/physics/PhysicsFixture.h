#pragma once
// What the physics tests share: objects that log the trigger contacts they hear, solid and
// trigger colliders, bodies, a ground slab, and a fixture with an application and a world.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/app/Application.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace PhysicsTesting {
inline std::vector<std::string> journal;

class ContactLog : public Behaviour {
protected:
    void OnTriggerEnter(Collider& other) override {
        journal.push_back(gameObject()->name + "<" + other.gameObject()->name);
    }
};

inline GameObject* Thing(const std::string& name, Vector3 position, Transform* parent = nullptr) {
    GameObject* o = NewObject(name, parent);
    o->transform()->setPosition(position);
    o->AddComponent<ContactLog>();
    return o;
}

template <typename T = BoxCollider>
inline T* Solid(GameObject* o, bool trigger = false) {
    auto* c = o->AddComponent<T>();
    c->setIsTrigger(trigger);
    return c;
}

inline Rigidbody* Body(GameObject* o, bool kinematic = true) {
    auto* b = o->AddComponent<Rigidbody>();
    b->setIsKinematic(kinematic);
    return b;
}

// A large static slab whose top face passes through the origin, tilted about z.
inline BoxCollider* Ground(float tiltDegrees = 0.0f, float thickness = 1.0f) {
    GameObject* o = NewObject("ground");
    Quaternion tilt = Quaternion::Euler(0, 0, tiltDegrees);
    o->transform()->setRotation(tilt);
    o->transform()->setPosition(tilt * Vector3{0, -thickness * 0.5f, 0});
    auto* box = o->AddComponent<BoxCollider>();
    box->setSize({40, thickness, 40});
    return box;
}

struct GravityScope {
    Vector3 saved = PhysicsWorld::gravity;
    explicit GravityScope(Vector3 g) { PhysicsWorld::gravity = g; }
    ~GravityScope() { PhysicsWorld::gravity = saved; }
};

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    void Frames(int n, float frame = 0.02f) {
        for (int i = 0; i < n; ++i) app.Step(frame);
    }
    Application app;
    PhysicsWorld world{app};
};
}  // namespace PhysicsTesting
