/*
 * Keeps one table from names to factories and describers, and reads the named values of authored
 * objects. Make looks a name up, runs its factory and gives the result its parent, name and
 * placement. Describe later finds the same entry through the object's name, so the name is the
 * link between the two.
 */
#include "content/Spawn.h"

#include <unordered_map>

#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/GameObject.h"
#include "platform/text/TextParse.h"

namespace {
struct Entry {
    Spawn::Factory factory;
    Spawn::Describer describe;
};
std::unordered_map<std::string, Entry>& Table() {
    // Constructed on first use, so an entry can be registered even from another file's static
    // initialiser.
    static std::unordered_map<std::string, Entry> table;
    return table;
}
// Text returns a reference, so a missing key needs a string that outlives the call.
const std::string empty;
}  // namespace

const std::string& SpawnParams::Text(const std::string& key) const {
    auto it = values.find(key);
    return it == values.end() ? empty : it->second;
}

float SpawnParams::Number(const std::string& key, float fallback) const {
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    // A value that does not parse gives the fallback without a message, just like a missing key.
    return Text::ParseFloat(it->second).value_or(fallback);
}

int SpawnParams::Int(const std::string& key, int fallback) const {
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    return Text::ParseInt(it->second).value_or(fallback);
}

bool SpawnParams::Flag(const std::string& key, bool fallback) const {
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    const std::string& v = it->second;
    // An empty value counts as set. The comparison is case-sensitive, so "True" gives the
    // fallback.
    if (v == "1" || v == "true" || v == "yes" || v.empty()) return true;
    if (v == "0" || v == "false" || v == "no") return false;
    return fallback;
}

namespace Spawn {

void Register(const std::string& name, Factory factory, Describer describe) {
    Table()[name] = Entry{std::move(factory), std::move(describe)};
}

bool Has(const std::string& name) { return Table().count(name) > 0; }

GameObject* Make(const std::string& name, Transform* parent, const SpawnParams& params) {
    auto it = Table().find(name);
    if (it == Table().end() || !it->second.factory) {
        Log::Error("Spawn: nothing is registered as '" + name + "'");
        return nullptr;
    }
    GameObject* object = it->second.factory(parent, params);
    if (!object) return nullptr;
    // A factory may leave the parenting to this line.
    if (object->transform()->parent() != parent) object->transform()->SetParent(parent, false);
    object->name = name;
    // Position and rotation are overwritten, so a factory that needs an offset or turn of its own
    // must put it on a child.
    object->transform()->setLocalPosition(params.position);
    object->transform()->setLocalRotation(Quaternion::Euler(0.0f, params.yaw, 0.0f));
    return object;
}

SpawnInfo Describe(const GameObject& object) {
    SpawnInfo info;
    auto it = Table().find(object.name);
    if (it != Table().end() && it->second.describe && it->second.describe(object, info)) {
        info.kind = object.name;
        return info;
    }
    // A describer that returns false may already have written to `info`, so it starts again from
    // the defaults.
    info = SpawnInfo{};
    info.kind = object.name;
    return info;
}

}  // namespace Spawn
