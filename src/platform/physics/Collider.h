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
//
// Its settings are properties so that the world hears of each change instead of reading every
// collider in every step.
class Collider : public Component {
public:
    SABRE_COMPONENT(Collider, Component);
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { Set(enabled_, enabled); }
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger) { Set(isTrigger_, trigger); }
    Vector3 center() const { return center_; }
    void setCenter(Vector3 center) { Set(center_, center); }
    // Off for ground that only bodies rest on: no trigger contact ever begins with it, so the
    // triggers passing over it (a blade, a runner) need not test it.
    bool meetsTriggers() const { return meetsTriggers_; }
    void setMeetsTriggers(bool meets) { Set(meetsTriggers_, meets); }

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
    template <typename T>
    void Set(T& field, const T& value) {
        if (field == value) return;
        field = value;
        Changed();
    }

private:
    friend class PhysicsWorld;
    void Changed();

    PhysicsWorld* world_ = nullptr;
    int slot_ = -1;
    bool enabled_ = true;
    bool isTrigger_ = false;
    bool meetsTriggers_ = true;
    Vector3 center_;
};

class BoxCollider : public Collider {
public:
    SABRE_COMPONENT(BoxCollider, Collider);
    Vector3 size() const { return size_; }
    void setSize(Vector3 size) { Set(size_, size); }
    LocalShape localShape() const override;

private:
    Vector3 size_ = Vector3::one();
};

class SphereCollider : public Collider {
public:
    SABRE_COMPONENT(SphereCollider, Collider);
    float radius() const { return radius_; }
    void setRadius(float radius) { Set(radius_, radius); }
    LocalShape localShape() const override;

private:
    float radius_ = 0.5f;
};

class CapsuleCollider : public Collider {
public:
    SABRE_COMPONENT(CapsuleCollider, Collider);
    float radius() const { return radius_; }
    void setRadius(float radius) { Set(radius_, radius); }
    float height() const { return height_; }
    void setHeight(float height) { Set(height_, height); }
    int direction() const { return direction_; }  // 0 = x, 1 = y, 2 = z
    void setDirection(int direction) { Set(direction_, direction); }
    LocalShape localShape() const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

// Tested as the bounding box of its mesh.
class MeshCollider : public Collider {
public:
    SABRE_COMPONENT(MeshCollider, Collider);

    bool convex = true;
    Vector3 meshMin() const { return meshMin_; }
    Vector3 meshMax() const { return meshMax_; }
    void setMeshBounds(Vector3 min, Vector3 max) {
        Set(meshMin_, min);
        Set(meshMax_, max);
    }
    LocalShape localShape() const override;

private:
    Vector3 meshMin_ = {-0.5f, -0.5f, -0.5f};
    Vector3 meshMax_ = {0.5f, 0.5f, 0.5f};
};
