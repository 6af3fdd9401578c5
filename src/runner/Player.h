#pragma once
#include "economy/Product.h"
#include "level/Path.h"
#include "platform/scene/Object.h"

class Sword;
class Template;

// The running character. Minimal: it carries its sword and its score and factor, and stands
// still; the running, failing and finishing moves come later.
class Player : public Product {
public:
    Sword* sword = nullptr;  // a child of the player, dies with it
    int factor = 0;
    int score = 0;
    PathRef path;

    int reward() const;

    // Replaces the sword by a copy of `swordTemplate`, brought to the stored power level.
    void SetSword(const Template* swordTemplate);
    void Fail();
    void Revive();
    void Finish();
    void Bonus();
    void Build();
};
