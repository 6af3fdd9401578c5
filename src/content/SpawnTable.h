#pragma once
#include <vector>

#include "content/Spawn.h"

struct ThemeMaterials;

// Every spawn entry a stage, level or finish names, in one list: "box" (which shows its "cut" or
// "carve" block), the track items of ItemContent.h and the finish of FinishContent.h. Makes the
// meshes and materials they draw with, so call it once per scene.
std::vector<SpawnEntry> SceneSpawns(const ThemeMaterials& materials);

// Builds the list and makes it the scene's spawn table; false (with an error) on a name listed
// twice.
bool UseSceneSpawns(const ThemeMaterials& materials);
