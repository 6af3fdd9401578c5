#pragma once
#include "economy/Product.h"

// The carried weapon and its power. Minimal: power changes without feedback and nothing is
// scaled or hit; the full sword comes later.
class Sword : public Product {
public:
    int power = 3;
    bool isHand = false;

    // Changes the power by `delta`; `hasEffect` asks for the feedback.
    void Growth(int delta, bool hasEffect);
    void Revive();
};
