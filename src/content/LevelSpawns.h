#pragma once
#include "content/Spawn.h"

struct ThemeMaterials;

// Spawn entries for what a stage places: "box" (which shows its "cut" or "carve" block) and the
// track items of ItemContent.h. The finish is FinishContent.h's.
void RegisterLevelSpawns(const ThemeMaterials& materials);
