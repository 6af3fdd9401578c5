#pragma once
#include "platform/scene/Behaviour.h"

class Collider;
class Player;
class Sword;

// Everything on the road that reacts to contact. The sword calls Enter(Sword) and the runner
// Enter(Player) when a trigger contact with the item's collider begins.
class Item : public Behaviour {
public:
    SABRE_COMPONENT(Item, Behaviour);
    Collider* coll = nullptr;  // a trigger while the item is live

    // Base: the collider is switched off, so the item reacts once.
    virtual void Enter(Sword& sword);
    // Base: the collider turns solid.
    virtual void Enter(Player& player);

protected:
    // Checks the wiring the item's factory gives it; a kind with more extends it.
    void Awake() override;
    // Stops every tween still running on the item, so none completes on a destroyed one.
    void OnDestroy() override;
};
