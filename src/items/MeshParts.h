#pragma once
#include <string>

class MeshCollider;
class MeshRenderer;

// Blocks take their shape from the box at run time, so their cut halves and carved remains are
// meshes named after the whole one: "block/crate" has "block/crate.u", ".l" and ".c".
namespace MeshParts {
inline constexpr const char* upper = "u";
inline constexpr const char* lower = "l";
inline constexpr const char* carved = "c";

std::string Name(const std::string& whole, const char* part);
bool Has(const std::string& whole, const char* part);
// Sizes a mesh collider to the bounds of what the renderer shows.
void Fit(MeshCollider* collider, const MeshRenderer& renderer);
}  // namespace MeshParts
