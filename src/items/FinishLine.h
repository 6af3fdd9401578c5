#pragma once
#include "items/Item.h"

class Transform;

// The line across the road before the finish: the runner crossing it starts the finish of the
// level's type.
class FinishLine : public Item {
public:
    SABRE_COMPONENT(FinishLine, Item);
    // The posts and banner over the line.
    Transform* arch = nullptr;

    // The blade, reaching far ahead and to the sides, always meets the line before the body
    // does; the line listens to the runner only, so the finish always starts.
    void Enter(Sword& sword) override;
    void Enter(Player& player) override;

protected:
    void Awake() override;
    // Before a throw the arch stands taller: the character rises to banner height for it, and
    // the throw's cameras look under the banner at the tower and at the character.
    void Start() override;
};
