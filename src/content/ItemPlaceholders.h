#pragma once
#include <string>

#include "content/Spawn.h"
#include "platform/scene/Component.h"

struct ThemeMaterials;

// Stands in for a track item whose class is not built yet: the object already has the item's
// name, place, trigger collider and look, so a level is complete and playable to the eye.
// Registering the real factory under the same spawn name replaces it; objects tagged
// "Placeholder" show what is still waiting for that.
class ItemPlaceholder : public Component {
public:
    std::string kind;
    // Gates: what the real gate would hold.
    bool isAdd = false;
    int value = 0;
    SpawnParams params;
};

// Spawn entries for everything a stage or level places: "box" (with its "cut" and "carve"
// blocks), "door", "multiplier", "grow", "shield", "moveshield", "finishline" and "finish".
void RegisterLevelSpawns(const ThemeMaterials& materials);

// The gate value draw that every gate makes when it is created (a unit value for the kind, a
// whole number, and a second unit value when that number is too small), so that levels draw the
// same sequence whichever gate class is registered.
void DrawGateValue(bool& isAdd, int& value);
// "+10", "-15", "×3", "÷2".
std::string GateLabel(bool isAdd, int value);
