#pragma once
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"

class Collider;

// Queries against the current physics world. Results are enabled colliders on active objects, in
// the order they registered, appended to `out`. Without a world they find nothing.
class Physics {
public:
    static void OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation,
                           std::vector<Collider*>& out, bool includeTriggers = true);
    static void OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& out,
                              bool includeTriggers = true);
};
