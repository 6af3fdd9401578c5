#pragma once
#include <vector>

#include "content/Spawn.h"
#include "platform/render/Mesh.h"

struct ThemeMaterials;

// The finish area every level ends in: the floor, the finish line, the tower of
// score-factor blocks (plain ones coloured from cool at X0 to hot at the far end, with ore and
// blood blocks mixed in) and the big "X{n}" label. Gives the factory of the "finish" spawn entry
// (type=slice|throw|build); once per scene.
Spawn::Factory MakeFinishFactory(const ThemeMaterials& materials);
// The finish's meshes: the halves of each kind of score-factor block and the platform.
std::vector<MeshEntry> FinishMeshEntries();

// The backpack that rides on the runner and the collector that fills it with cut pieces on
// levels ending in a build. Call once at scene assembly.
void BuildBackpack();
