#pragma once
#include "core/MoveType.h"
#include "items/Item.h"
#include "platform/math/Vector.h"

// An obstacle in motion: it sweeps across the road, rises and falls, swings aside like a gate,
// spins about its vertical axis or turns like a propeller, for ever from its first frame.
class MoveShield : public Item {
public:
    SABRE_COMPONENT(MoveShield, Item);
    float time = 2.0f;       // seconds of one sweep or one turn
    float amplitude = 5.0f;  // world units of a sweep or offset
    MoveType type = MoveType::Horizontal;
    bool isRight = false;  // the gate swings to the right

    void Enter(Sword& sword) override;
    void Enter(Player& player) override;

protected:
    // Random phases come from the shared generator, so a level moves the same way every time.
    void Start() override;

private:
    void Sweep(Vector3 end, float wait);
    void Turn(Vector3 euler);
};
