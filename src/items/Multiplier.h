#pragma once
#include "items/SplitItem.h"

class TextMesh;

// The sliced gate: the blade cuts it in two wherever it stands, and its value goes to the sword.
class Multiplier : public SplitItem {
public:
    SABRE_COMPONENT(Multiplier, SplitItem);
    TextMesh* text = nullptr;
    bool isAdd = false;
    int value = 0;
    MaterialRef minus;
    MaterialRef plus;  // for a value above zero, so a gate turned round shows it

    // As for Door: drawn as the gate is made, then shown.
    void DrawValue();
    // The label, and the minus material on both halves for a value below zero.
    void ShowValue();

    using Item::Enter;
    void Enter(Sword& sword) override;

protected:
    void Awake() override;
};
