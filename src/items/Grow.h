#pragma once
#include "items/Item.h"
#include "platform/math/Vector.h"

class MeshRenderer;

// A pickup that looks like the sword the player carries and adds one power to it.
class Grow : public Item {
public:
    SABRE_COMPONENT(Grow, Item);
    MeshRenderer* model = nullptr;

    // Shows `sword`'s blade: its mesh and material.
    void ChangeModel(const Sword* sword);

    void Enter(Sword& sword) override;
    void Enter(Player& player) override;

protected:
    void Awake() override;
    void Start() override;

private:
    // Flies into the blade at `point` while shrinking away, then goes.
    void Collect(Vector3 point);
};
