#pragma once
#include "items/Item.h"
#include "platform/render/Material.h"

class MeshRenderer;
class TextMesh;

// The walk-through gate: only the runner's body applies it; the blade passes through.
class Door : public Item {
public:
    SABRE_COMPONENT(Door, Item);
    MeshRenderer* model = nullptr;  // the panel
    TextMesh* text = nullptr;       // the value
    bool isAdd = false;             // adds or subtracts instead of multiplying or dividing
    int value = 0;
    MaterialRef minus;  // for gates that lower the power
    MaterialRef plus;   // for the others, so a gate turned round shows it

    // Draws `isAdd` and `value` from the shared generator. The level's factory calls it as the
    // gate is made, so a level comes out the same every time, then ShowValue.
    void DrawValue();
    // The label, and the minus material for a value below zero (`plus` otherwise, when set).
    void ShowValue();

    void Enter(Sword& sword) override;
    void Enter(Player& player) override;

protected:
    void Awake() override;
};
