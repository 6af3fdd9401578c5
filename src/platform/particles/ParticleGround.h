#pragma once
#include "platform/math/Vector.h"

class Scene;

// Where pieces land: the top of the highest opaque mesh under a point, as the renderer's blob
// shadows find the ground (the world boxes of the enabled, opaque mesh renderers that cast no
// shadow).
namespace ParticleGround {
// False when nothing lies under `point` with its top at or below `maxY`.
bool Below(const Scene& scene, Vector3 point, float maxY, float& groundY);
}  // namespace ParticleGround
