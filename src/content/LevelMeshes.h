#pragma once
#include <string>
#include <vector>

// Procedural meshes of the blocks, gates, pickups, obstacles and the finish area.
void RegisterLevelMeshes();

// The block shapes a box cycles through by level.
const std::vector<std::string>& BoxShapes();
