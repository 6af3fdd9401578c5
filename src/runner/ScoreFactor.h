#pragma once
#include "platform/math/Color.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

class Rigidbody;

// One block of the finish row, worth `factor`. A hit splits it: both halves are thrown apart
// and fall, the block itself stays. Plain blocks take their colour from the gradient by value;
// ore and blood blocks keep their own look, sit a little out of line and show their own effect.
class ScoreFactor : public Behaviour {
public:
    SABRE_COMPONENT(ScoreFactor, Behaviour);
    int factor = 1;
    float height = 0.2f;  // extent along the row, world units
    Gradient gradient;
    int max = 0;  // blocks in the row
    // Kinematic until hit; gone 3 s after it.
    Handle<Rigidbody> left;
    Handle<Rigidbody> right;
    bool isOre = false;
    bool isBlood = false;

    void SetFactor(int value, int max);
    void Hit(bool isLastHit);

    bool wasHit() const { return wasHit_; }

protected:
    void Awake() override;
    void Start() override;

private:
    bool wasHit_ = false;
};
