#pragma once

struct ThemeMaterials;

// The finish area every level ends in: the floor, the finish line, the tower of
// score-factor blocks (plain ones coloured from cool at X0 to hot at the far end, with ore and
// blood blocks mixed in) and the big "X{n}" label. Registers the meshes and the "finish" spawn
// entry (type=slice|throw|build), replacing any earlier one.
void RegisterFinishContent(const ThemeMaterials& materials);

// The backpack that rides on the runner and the collector that fills it with cut pieces on
// levels ending in a build. Call once at scene assembly.
void BuildBackpack();
