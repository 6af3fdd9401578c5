#pragma once
#include <vector>

#include "platform/render/Mesh.h"

// Every procedural mesh the scene draws by a fixed id, in one list: the track items and the cut
// parts of each block shape (ItemMeshes.h), the block shapes (LevelMeshes.h), the finish
// (FinishContent.h) and the characters' sash and footprint (CharacterContent.h). Meshes made from
// authored data, the swords' blades and the road pieces, are added as their templates are made;
// the procedural character adds its own parts.
std::vector<MeshEntry> SceneMeshes();

// Makes the list the scene's mesh table, in place of the last scene's, and queues the cut parts
// to build ahead of the first cut; false (with an error) on an id listed twice. Call it before
// the scene's first template is made.
bool UseSceneMeshes();
