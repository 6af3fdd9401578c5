#pragma once
#include <vector>

class GameObject;
class MeshRenderer;
struct ThemeMaterials;

// The spawn entries of the track items: "cut" and "carve" (the two blocks of a box), "door",
// "multiplier", "grow", "shield", "moveshield" (type=horizontal|vertical|gate|spin|prop, time=,
// amplitude=, right=) and "finishline", with their meshes. Gates draw their value from the shared
// generator as they are made; "add=" and "value=" fix it for a lesson, after the draw.
// Register after the level's own entries, which these replace.
void RegisterItemSpawns(const ThemeMaterials& materials);

// The renderers of a cut or carve block that take the shape the box chooses by level.
void AddShapeHolders(GameObject* block, std::vector<MeshRenderer*>& holders);
