#pragma once
#include "platform/math/Vector.h"
#include "platform/physics/Shape.h"
#include "platform/scene/Component.h"

class PhysicsWorld;
class Rigidbody;

// A shape in the physics world. Shapes are given in the owner's local space (scaled by the
// owner's lossy scale). A trigger reports contacts and does not block bodies.
//
// A collider joins the current PhysicsWorld while its object is active in the hierarchy. Its
// trigger contacts are told to the behaviours on its own object and, when the body that moves it
// sits on an ancestor, to the behaviours on the body's object as well.
class Collider : public Component {
public:
    SABRE_COMPONENT(Collider, Component);
    bool enabled = true;
    bool isTrigger = false;
    Vector3 center;

    // The body that moves this collider: on the owner or the nearest ancestor that has one.
    Rigidbody* attachedRigidbody() const;
    // World-space axis-aligned bounds.
    struct Bounds {
        Vector3 min, max;
        Vector3 center() const { return (min + max) * 0.5f; }
        Vector3 size() const { return max - min; }
    };
    Bounds bounds() const;
    // The shape in world space, from the transform as it is now.
    Shape worldShape() const;
    virtual LocalShape localShape() const = 0;
    ~Collider() override;

protected:
    void OnOwnerActivated(bool active) override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    int slot_ = -1;
};

class BoxCollider : public Collider {
public:
    SABRE_COMPONENT(BoxCollider, Collider);
    Vector3 size = Vector3::one();
    LocalShape localShape() const override;
};

class SphereCollider : public Collider {
public:
    SABRE_COMPONENT(SphereCollider, Collider);
    float radius = 0.5f;
    LocalShape localShape() const override;
};

class CapsuleCollider : public Collider {
public:
    SABRE_COMPONENT(CapsuleCollider, Collider);
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;  // 0 = x, 1 = y, 2 = z
    LocalShape localShape() const override;
};

// Tested as the bounding box of its mesh.
class MeshCollider : public Collider {
public:
    SABRE_COMPONENT(MeshCollider, Collider);
    Vector3 meshMin = {-0.5f, -0.5f, -0.5f};
    Vector3 meshMax = {0.5f, 0.5f, 0.5f};
    bool convex = true;
    LocalShape localShape() const override;
};
