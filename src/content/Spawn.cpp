/*
 * Keeps one table of named factories for the whole program and turns a name with parameters into a
 * placed object. Use swaps in a complete table, Make looks a name up and runs its factory, and
 * Describe goes back from an object's name to its entry. Use must therefore run before Make, and
 * an object renamed after it was made no longer finds its describer.
 */
#include "content/Spawn.h"

#include <unordered_map>

#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/GameObject.h"
#include "platform/text/TextParse.h"

namespace {
struct Table {
    std::vector<SpawnEntry> entries;
    // Holds indices, not pointers, because entries may reallocate while the table is being filled.
    std::unordered_map<std::string, size_t> byName;

    const SpawnEntry* Find(const std::string& name) const {
        auto it = byName.find(name);
        return it == byName.end() ? nullptr : &entries[it->second];
    }
};
Table& Current() {
    static Table table;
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
    // A value that does not parse gives the fallback silently, just like a missing key.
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
    // A key present with an empty value counts as true. Matching is case-sensitive, so "True"
    // gives the fallback.
    if (v == "1" || v == "true" || v == "yes" || v.empty()) return true;
    if (v == "0" || v == "false" || v == "no") return false;
    return fallback;
}

namespace Spawn {

bool Use(std::vector<SpawnEntry> entries) {
    Table table;
    bool ok = true;
    for (SpawnEntry& entry : entries) {
        if (table.byName.count(entry.name)) {
            Log::Error("Spawn: '" + entry.name +
                       "' is listed twice in the spawn table; the first entry is kept");
            ok = false;
            continue;
        }
        // Must come before the push, which moves the name away; the size at this moment is the
        // index the entry will get.
        table.byName[entry.name] = table.entries.size();
        table.entries.push_back(std::move(entry));
    }
    // Replaces the old table even when a duplicate was refused.
    Current() = std::move(table);
    return ok;
}

const std::vector<SpawnEntry>& Entries() { return Current().entries; }

bool Has(const std::string& name) { return Current().Find(name) != nullptr; }

GameObject* Make(const std::string& name, Transform* parent, const SpawnParams& params) {
    const SpawnEntry* entry = Current().Find(name);
    if (!entry || !entry->make) {
        Log::Error("Spawn: nothing is registered as '" + name + "'");
        return nullptr;
    }
    GameObject* object = entry->make(parent, params);
    if (!object) return nullptr;
    if (object->transform()->parent() != parent) object->transform()->SetParent(parent, false);
    object->name = name;
    object->transform()->setLocalPosition(params.position);
    // Position and rotation set by the factory on the object itself are overwritten here, so a
    // lasting offset belongs on a child.
    object->transform()->setLocalRotation(Quaternion::Euler(0.0f, params.yaw, 0.0f));
    return object;
}

SpawnInfo Describe(const GameObject& object) {
    SpawnInfo info;
    const SpawnEntry* entry = Current().Find(object.name);
    if (entry && entry->describe && entry->describe(object, info)) {
        info.kind = object.name;
        return info;
    }
    // Discards whatever a describer wrote before returning false.
    info = SpawnInfo{};
    info.kind = object.name;
    return info;
}

}  // namespace Spawn
