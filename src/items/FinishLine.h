#pragma once
#include "items/Item.h"

// The line across the road before the finish: the runner crossing it starts the finish of the
// level's type.
class FinishLine : public Item {
public:
    // The blade, reaching far ahead and to the sides, always meets the line before the body
    // does; the line listens to the runner only, so the finish always starts.
    void Enter(Sword& sword) override;
    void Enter(Player& player) override;
};
