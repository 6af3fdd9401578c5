#pragma once
#include "items/Item.h"

class MeshCollider;

// An obstacle: the blade breaks it for one power and five points; the runner's body running into
// it ends the run.
class Shield : public Item {
public:
    SABRE_COMPONENT(Shield, Item);
    MeshCollider* meshColl = nullptr;  // solid once the runner has hit it, so the ragdoll meets it

    void Enter(Sword& sword) override;
    void Enter(Player& player) override;

    // What the blade does to any obstacle after the item's own first step: debris at the blade's
    // height, a short camera shake, the obstacle shrinks away, one power off, five points on.
    static void Break(Item& obstacle, Sword& sword);

protected:
    void Awake() override;
};
