#pragma once
#include <string>
#include <vector>

// Procedural meshes of the block shapes and the finish area (the items have theirs in
// ItemMeshes.h).
void RegisterLevelMeshes();

// The block shapes a box cycles through by level.
const std::vector<std::string>& BoxShapes();
