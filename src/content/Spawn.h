#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/math/Vector.h"

class GameObject;
class Transform;

// What an authored line says about one placed object: where it stands in its parent and any
// named values ("value=10", "type=spin").
struct SpawnParams {
    Vector3 position;
    float yaw = 0.0f;  // degrees about the parent's up axis
    std::map<std::string, std::string> values;

    bool Has(const std::string& key) const { return values.count(key) > 0; }
    const std::string& Text(const std::string& key) const;
    float Number(const std::string& key, float fallback) const;
    int Int(const std::string& key, int fallback) const;
    bool Flag(const std::string& key, bool fallback = false) const;
};

// What a level dump says about a placed object.
struct SpawnInfo {
    std::string kind;
    bool isGate = false;
    bool isAdd = false;
    int value = 0;
};

namespace Spawn {
using Factory = std::function<GameObject*(Transform* parent, const SpawnParams& params)>;
// Fills `info` for an object the entry made; returns false when it is not one of its own.
using Describer = std::function<bool(const GameObject& object, SpawnInfo& info)>;
}  // namespace Spawn

// One line of the spawn table: the name authored data uses ("box", "door") and its factory.
struct SpawnEntry {
    std::string name;
    Spawn::Factory make;
    Spawn::Describer describe = {};
};

// The scene's name -> factory table for everything a stage or level places. The scene assembly
// hands it the whole list at once (SpawnTable.h); nothing is added to it piecemeal.
//
//   GameObject* shield = Spawn::Make("shield", stage->transform(), params);
namespace Spawn {
// Makes `entries` the table, in place of the last scene's. A name listed twice is refused with
// an error naming it, and its first entry stays; false when any was refused.
bool Use(std::vector<SpawnEntry> entries);
const std::vector<SpawnEntry>& Entries();
bool Has(const std::string& name);
// Runs the factory under `parent`, names the object after the entry and places it at the
// params' position and yaw. Unknown names log an error and give nullptr.
GameObject* Make(const std::string& name, Transform* parent, const SpawnParams& params = {});
// The kind is the object's name; gates say their value and whether they add.
SpawnInfo Describe(const GameObject& object);
}  // namespace Spawn
