#pragma once
#include <memory>
#include <vector>

#include "platform/math/Vector.h"

// The road's centre line, one world unit between consecutive points, so that point i lies i units
// from the start. The road generator owns the one list and refills it in place for every level;
// the level and the runner share it.
using Path = std::vector<Vector3>;
using PathRef = std::shared_ptr<Path>;
