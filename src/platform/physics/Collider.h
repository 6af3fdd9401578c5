#pragma once
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

class Rigidbody;

// A shape in the physics world. Shapes are given in the owner's local space (scaled by the
// owner's lossy scale). A trigger reports contacts and does not block bodies.
class Collider : public Component {
public:
    bool enabled = true;
    bool isTrigger = false;
    Vector3 center;

    // The body that moves this collider: on the owner or an ancestor.
    Rigidbody* attachedRigidbody() const;
    // World-space axis-aligned bounds.
    struct Bounds {
        Vector3 min, max;
        Vector3 center() const { return (min + max) * 0.5f; }
        Vector3 size() const { return max - min; }
    };
    Bounds bounds() const;

protected:
    void OnOwnerActivated(bool active) override;
    ~Collider() override;

private:
    friend class PhysicsWorld;
    bool registered_ = false;
};

class BoxCollider : public Collider {
public:
    Vector3 size = Vector3::one();
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
};

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;  // 0 = x, 1 = y, 2 = z
};

// Tested as the bounding box of its mesh.
class MeshCollider : public Collider {
public:
    Vector3 meshMin = {-0.5f, -0.5f, -0.5f};
    Vector3 meshMax = {0.5f, 0.5f, 0.5f};
    bool convex = true;
};
