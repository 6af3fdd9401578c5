#pragma once
#include <string>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/render/Mesh.h"

// Procedural models of the track items: gate frames and panels, the sliced gate and its halves,
// the pickup, the obstacles, the finish arch, and the cut halves and carved remains of every
// block shape a box can take (MeshTable.h lists them all).
std::vector<MeshEntry> ItemMeshEntries();

// Queues the cut parts for BuildNextItemPart, once the scene's table holds them.
void QueueItemPartsAhead();

// Builds the next of the cut parts (halves and remains) that the first cut of a shape would
// otherwise build in the middle of a run; false once all are built. One a frame after the first
// frame, so that they cost the start-up nothing.
bool BuildNextItemPart();

// Local bounds of a registered mesh, for sizing colliders.
void MeshBounds(const std::string& id, Vector3& min, Vector3& max);

// Where a sliced gate parts, in its own space.
inline constexpr float kSliceHeight = 1.05f;
