#pragma once
#include <string>

class Level;
class RoadGenerator;

// The built level as one JSON object: index, isBonus, length, the road's piece kinds, the path's
// count and end points, and every stage with its template name, lane, box type and children
// (kind, world position, gate value and kind for gates).
std::string DumpLevelJson(const Level& level, const RoadGenerator* road = nullptr, int index = 0);
