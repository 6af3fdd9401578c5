/*
 * Gives the piece's end point, or its own position when none is set.
 */
#include "level/Road.h"

#include "platform/scene/GameObject.h"

Vector3 Road::end() const {
    if (points.empty() || !points.back()) return transform()->position();
    return points.back()->position();
}
