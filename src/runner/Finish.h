#pragma once
#include <vector>

#include "core/FinishType.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Template.h"

class ScoreFactor;
class TextMesh;
class Transform;

// The finish area at the end of the road: a row of score-factor blocks valued 0, 1, 2, ... and
// the "X{0}" label showing the factor reached. Crossing the finish line hands over to the
// choreography of `type` (the runner's Finish, Bonus or Build).
class Finish : public Behaviour {
public:
    SABRE_COMPONENT(Finish, Behaviour);
    // The longest row built; a larger count (from a stored or remote value) is cut to it. Well
    // above the bonus row's 201; every block is a moving trigger, so more only slow each step.
    static constexpr int kMaxFactors = 250;

    FinishType type = FinishType::Slice;
    Transform* factorsParent = nullptr;  // the row grows along its up axis
    Template factorTemplate;             // makes one ScoreFactor block
    int factorsCount = 10;
    // Index 0 holds value factorsCount - 1, the last index value 0.
    std::vector<ScoreFactor*> factors;
    TextMesh* factorText = nullptr;

    // Slice: Game.Finish, Throw: Game.Bonus, Build: Game.Build.
    void Enter();
    // Rebuilds the row at once (the old blocks go before the new ones are made) and puts the
    // label back to X0.
    void SetFactorCount(int count);
    // Shows "X{factor}" just past block `factor`, or by the row's origin once past the end.
    void SetFactor(int factor);
    // The block worth `factor`; none outside the row.
    ScoreFactor* GetFactor(int factor) const;

protected:
    void Awake() override;
};
