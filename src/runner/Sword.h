#pragma once
#include "core/Product.h"
#include "platform/math/Vector.h"
#include "platform/render/Material.h"

class BoxCollider;
class Collider;
class MeshRenderer;
class Rigidbody;

// The carried weapon. Its power, raised and lowered by gates, pickups, upgrades and obstacles,
// is shown as the blade's size; every change gives feedback (punch, colour flash, pop-up text).
// The trigger box hits the track items and widens with the swing speed, so a fast swipe covers
// the ground the blade sweeps in a frame.
class Sword : public Product {
public:
    SABRE_COMPONENT(Sword, Product);
    MeshRenderer* model = nullptr;  // the blade; its node is the one scaled
    Rigidbody* body = nullptr;      // kinematic while carried
    BoxCollider* box = nullptr;     // trigger, on the model's node
    int power = 3;
    bool isHand = false;
    // A solid shape on the model's node, switched on while the sword lies dropped, so that it
    // lands on the road instead of falling through it.
    BoxCollider* solid = nullptr;

    // Growth of the model's scale per power point.
    float scaling() const;
    // The model's uniform scale for power `p`.
    float ScaleFor(int p) const { return 1.0f + scaling() * static_cast<float>(p - 1); }

    void Growth(int delta, bool hasEffect);
    void Reduction(int delta);
    // Shows the blade at power `p` without changing `power` and without feedback.
    void SizeReduction(int p);
    void Revive();
    // Carried: kinematic and held; dropped: a dynamic body that lands on the road.
    void SetDropped(bool dropped);

    Vector3 size() const { return size_; }
    float speedScale() const { return speedScale_; }
    float sizeScale() const { return sizeScale_; }

protected:
    void Awake() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

private:
    float speed() const;
    void Rescale(int delta, bool increase);
    void ShowText(const char* pattern, int delta);

    Vector3 size_;
    MaterialRef baseMat_;  // the shared material, whose colour a flash returns to
    MaterialRef ownMat_;   // this sword's own copy, which flashes
    float speedScale_ = 1.0f;
    float sizeScale_ = 1.0f;
};
