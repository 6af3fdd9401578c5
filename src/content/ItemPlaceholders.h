#pragma once
#include "content/Spawn.h"

struct ThemeMaterials;

// Spawn entries for everything a stage or level places: "box" (which shows its "cut" or "carve"
// block) and "finish" (with its "finishline"), and the track items of ItemContent.h.
void RegisterLevelSpawns(const ThemeMaterials& materials);
