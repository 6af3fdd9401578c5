#pragma once
#include <vector>

#include "platform/math/Vector.h"
#include "platform/scene/Behaviour.h"

class Transform;

// One road piece. Its samples lie one unit apart along its centre line, and its end (the last
// control point) is one unit past the last sample, where the next piece's first sample goes.
class Road : public Behaviour {
public:
    SABRE_COMPONENT(Road, Behaviour);
    // Control points, children of the piece; the last one is the end.
    std::vector<Transform*> points;
    int pathCount = 0;
    // Sample transforms along the centre line, each facing along the road.
    std::vector<Transform*> path;
    // The samples' local positions, in order.
    std::vector<Vector3> positions;
    float length = 0.0f;

    // World position of the last control point.
    Vector3 end() const;
};
