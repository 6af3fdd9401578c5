/*
 * Builds the names of a block's part meshes and looks them up in the mesh library, so that
 * SplitItem can swap a whole block for its halves.
 */
#include "items/MeshParts.h"

#include "platform/physics/Collider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace MeshParts {

std::string Name(const std::string& whole, const char* part) { return whole + "." + part; }

bool Has(const std::string& whole, const char* part) { return MeshLibrary::Has(Name(whole, part)); }

void Fit(MeshCollider* collider, const MeshRenderer& renderer) {
    // A mesh the library lacks leaves the collider's bounds as they were.
    if (!collider || !MeshLibrary::Has(renderer.mesh)) return;
    const MeshData& mesh = MeshLibrary::Get(renderer.mesh);
    collider->setMeshBounds(mesh.boundsMin, mesh.boundsMax);
}

}  // namespace MeshParts
