#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/render/Mesh.h"

// Procedural meshes of the block shapes and the finish line (the items have theirs in
// ItemMeshes.h; MeshTable.h lists them all).
std::vector<MeshEntry> LevelMeshEntries();

// The block shapes a box cycles through by level.
const std::vector<std::string>& BoxShapes();

// One box of a mesh made of boxes, as plain data: a list of them is added in its order.
struct BoxPart {
    Vector3 center, size;
    Color color = Color::white();
};

void AddBoxes(MeshBuilder& b, const BoxPart* parts, size_t count);

template <size_t N>
void AddBoxes(MeshBuilder& b, const BoxPart (&parts)[N]) {
    AddBoxes(b, parts, N);
}

// A mesh of just the boxes.
MeshData BuildBoxes(const BoxPart* parts, size_t count);
