#pragma once
#include <vector>

#include "content/LevelContent.h"
#include "content/Spawn.h"

class GameObject;
class MeshRenderer;

// What the track items are drawn with: the theme's materials and the gates' and pickups' own.
struct ItemLooks {
    ThemeMaterials theme;
    MaterialRef plus, times, minus;              // sliced gates: opaque
    MaterialRef plusPane, timesPane, minusPane;  // walk-through gates: see-through
    MaterialRef frame, ring, finish;
};

// Registers the items' meshes and makes their materials; once per scene.
ItemLooks MakeItemLooks(const ThemeMaterials& materials);

// The track items, as the spawn table makes them: "cut" and "carve" (the two blocks of a box),
// "door", "multiplier", "grow", "shield", "moveshield" (type=horizontal|vertical|gate|spin|prop,
// time=, amplitude=, right=) and "finishline". Gates draw their value from the shared generator
// as they are made; "add=" and "value=" fix it for a lesson, after the draw.
GameObject* MakeCut(const ItemLooks& l, Transform* parent, const SpawnParams& params);
GameObject* MakeCarve(const ItemLooks& l, Transform* parent, const SpawnParams& params);
GameObject* MakeDoor(const ItemLooks& l, Transform* parent, const SpawnParams& params);
GameObject* MakeMultiplier(const ItemLooks& l, Transform* parent, const SpawnParams& params);
GameObject* MakeGrow(const ItemLooks& l, Transform* parent, const SpawnParams& params);
GameObject* MakeShield(const ItemLooks& l, Transform* parent, const SpawnParams& params);
GameObject* MakeMoveShield(const ItemLooks& l, Transform* parent, const SpawnParams& params);
GameObject* MakeFinishLine(const ItemLooks& l, Transform* parent, const SpawnParams& params);
// A gate's value and whether it adds, for the level dump.
bool DescribeDoor(const GameObject& object, SpawnInfo& info);
bool DescribeMultiplier(const GameObject& object, SpawnInfo& info);

// The renderers of a cut or carve block that take the shape the box chooses by level.
void AddShapeHolders(GameObject* block, std::vector<MeshRenderer*>& holders);
