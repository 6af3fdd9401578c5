#pragma once
#include "platform/math/Color.h"
#include "platform/scene/Behaviour.h"

class Rigidbody;

// One block of the finish row.
// Value, size and plain colour so far; the hit and the ore and blood looks belong to the finish
// work.
class ScoreFactor : public Behaviour {
public:
    int factor = 1;
    float height = 0.2f;  // extent along the row, world units
    Gradient gradient;
    int max = 0;
    Rigidbody* left = nullptr;
    Rigidbody* right = nullptr;
    bool isOre = false;
    bool isBlood = false;

    void SetFactor(int value, int max);

protected:
    // Plain blocks take their colour from the gradient by value, block 0 the end colour.
    void Start() override;
};
