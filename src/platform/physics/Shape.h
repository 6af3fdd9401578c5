#pragma once
#include <cstdint>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"

// A collider's shape in its owner's local space, before scaling.
struct LocalShape {
    enum class Kind : uint8_t { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    int direction = 1;  // capsule axis: 0 = x, 1 = y, 2 = z
    Vector3 center;
    Vector3 halfSize;  // box
    float radius = 0.0f;
    float height = 0.0f;  // capsule, end to end
    bool operator==(const LocalShape&) const = default;
};

// Where two shapes touch. The normal points from the second shape towards the first: moving the
// first shape by normal * depth separates them. A box lying on a face touches at its corners,
// each a point with its own depth, so that the normal forces can balance friction.
struct Contact {
    static constexpr int kMaxPoints = 8;
    static constexpr float kMargin = 0.02f;  // points this far apart are reported as touching
    Vector3 normal;
    float depth = 0.0f;
    int count = 0;
    Vector3 points[kMaxPoints];
    float depths[kMaxPoints] = {};

    void Add(Vector3 point, float pointDepth) {
        if (count < kMaxPoints) points[count] = point, depths[count++] = pointDepth;
    }
};

// A shape in world space: an oriented box, or a segment swept by a radius (a sphere is a
// segment of length zero).
struct Shape {
    LocalShape::Kind kind = LocalShape::Kind::Box;
    Vector3 center;
    Vector3 axis[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    Vector3 half;
    Vector3 a, b;
    float radius = 0.0f;
    Vector3 min, max;  // world-space bounds

    static Shape Build(const LocalShape& local, Vector3 position, Quaternion rotation,
                       Vector3 scale);
    bool BoundsOverlap(const Shape& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
               min.z <= o.max.z && o.min.z <= max.z;
    }
    bool ContainsPoint(Vector3 p, float tolerance = 0.0f) const;
    // Whether the shapes overlap; fills `contact` when given.
    static bool Collide(const Shape& a, const Shape& b, Contact* contact);
};
