/*
 * Bends a level laid out in a straight line onto the road. SetPath reads each stage child's world
 * x as its lane offset and z as its distance, then moves it to the matching leg and puts the
 * finish at the last point. It must run once per layout, as a second pass would take the bent
 * positions for straight ones.
 */
#include "level/Level.h"

#include <cmath>
#include <string>

#include "core/Data.h"
#include "level/Stage.h"
#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/GameObject.h"
#include "platform/text/TextFormat.h"
#include "runner/Finish.h"

void Level::SetPath(PathRef newPath) {
    path = std::move(newPath);
    if (!path || path->size() < 2) {
        Log::Error("Level '" + gameObject()->name + "': the path needs at least two points");
        return;
    }
    const Path& points = *path;
    const int last = static_cast<int>(points.size()) - 1;
    for (Stage* stage : stages) {
        if (!stage) continue;
        for (Transform* child : stage->transform()->children()) {
            Vector3 world = child->position();
            // For z = 12.25, i is 12 and f is 0.25, so the child goes 0.25 past point 12 in the
            // direction of the leg from 11 to 12.
            int i = static_cast<int>(std::floor(world.z));
            float f = world.z - static_cast<float>(i);
            if (i < 1 || i > last) {
                // Content keeps every child between the first point and the end; anything else
                // is pinned to the nearest leg rather than read outside the path.
                Log::Warning("Level: '" + stage->gameObject()->name + "/" +
                             child->gameObject()->name + "' lies off the path at z " +
                             Text::F(world.z, 6));
                i = i < 1 ? 1 : last;
            }
            Vector3 dir = (points[i] - points[i - 1]).normalized();
            // For dir (0, 0, 1) this is (1, 0, 0), so positive x stays on the right.
            Vector3 side = Vector3::Cross(dir, Vector3::down());
            // The child's own y is dropped; its height comes from the path alone.
            child->setPosition(points[i] + side * world.x + dir * f);
            child->setRotation(Quaternion::LookRotation(dir));
        }
    }
    if (!finish) return;
    Transform* area = finish->transform();
    area->setPosition(points[last]);
    area->setRotation(Quaternion::LookRotation(points[last] - points[last - 1]));
    finish->SetFactorCount(isBonus ? bonusFactors : Data::factor());
}
