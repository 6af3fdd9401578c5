#pragma once
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Template.h"
#include "runner/FinishType.h"

class ScoreFactor;
class TextMesh;
class Transform;

// The finish area at the end of the road: a row of score-factor blocks valued 0, 1, 2, ... and
// the "X{0}" label showing the factor reached.
// The row and label are built here; the choreographies (Enter onwards) belong to the finish work.
class Finish : public Behaviour {
public:
    FinishType type = FinishType::Slice;
    Transform* factorsParent = nullptr;  // the row grows along its up axis
    Template factorTemplate;             // makes one ScoreFactor block
    int factorsCount = 10;
    // Index 0 holds value factorsCount - 1, the last index value 0.
    std::vector<ScoreFactor*> factors;
    TextMesh* factorText = nullptr;

    void Enter();
    void SetFactorCount(int count);
    void SetFactor(int factor);
    ScoreFactor* GetFactor(int factor) const;
};
