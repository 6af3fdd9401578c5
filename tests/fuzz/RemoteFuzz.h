#pragma once
#include <limits>

#include "FuzzSupport.h"
#include "core/Config.h"
#include "core/ConfigData.h"
#include "core/RemoteFields.h"
#include "platform/json/Json.h"
#include "platform/services/SimulatedRemoteConfig.h"

namespace Fuzz {

// The remote variables as the simulated service reads them (a JSON object of name -> text),
// written over the tuning record and made safe. Properties: the service takes exactly the texts
// that are JSON objects; a whole number within 32 bits given for a field is taken as it is; after
// the guard, no value the game would divide by or loop on is left unusable.
inline int RemoteTarget(const uint8_t* data, size_t size) {
    std::string text = Text(data, size);
    SimulatedRemoteConfig remote;
    bool taken = remote.Load(text, "fuzz.json");
    std::optional<Json> root = Json::Parse(text);
    Check(taken == (root && root->isObject()), "the service took a text that is not an object");

    ConfigData record;
    RemoteOverwrite(record, Config::remoteFields(),
                    [&remote](const std::string& key) -> std::optional<std::string> {
                        std::string value;
                        if (!remote.TryGet(key, value)) return std::nullopt;
                        return value;
                    });
    if (taken) {
        for (const auto& field : Config::remoteFields()) {
            const Json* given = root->Find(field.name);
            if (!given || !given->isInteger()) continue;
            int64_t value = given->asInt64();
            if (value < std::numeric_limits<int32_t>::min() ||
                value > std::numeric_limits<int32_t>::max())
                continue;
            auto member = std::get_if<int32_t ConfigData::*>(&field.member);
            if (member)
                Check(record.*(*member) == value,
                      std::string("a whole number for ") + field.name + " was not taken");
        }
    }
    Config::Sanitize(record);
    Check(record.mysteryLevels >= 1 && record.unlockLevels >= 1, "a level count below 1");
    Check(record.playerSpeed != 0, "a speed of 0");
    Check(record.powerMax != 1 && record.factorMax != 20, "a maximum equal to its start");

    // The conversions by themselves, on every value given.
    for (const std::string& key : remote.keys()) {
        std::string value;
        remote.TryGet(key, value);
        RemoteValue::ToInt32(value);
        RemoteValue::ToInt64(value);
        RemoteValue::ToFloat(value);
        RemoteValue::ToDouble(value);
        RemoteValue::ToBool(value);
    }
    return 0;
}

}  // namespace Fuzz
