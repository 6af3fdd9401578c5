#pragma once
#include <span>

#include "core/ConfigData.h"
#include "core/RemoteFields.h"
#include "platform/scene/Behaviour.h"

// Owns the live tuning record. Once the ad service reports it has initialised, the load step
// overwrites the record from remote configuration, seeds the starting money, power and factor
// once in the installation's life while the player is still on the first level ("Seeded"), and
// asks the ad front to check the banner.
class Config : public Behaviour {
public:
    SABRE_COMPONENT(Config, Behaviour);
    // The record as stored with the scene object; set by the scene assembly.
    ConfigData _data;

    static Config* active();
    // The live record of the scene's Config; a defaults record when there is none.
    static ConfigData& data();

    // The remote fields: every whole-number field by its name. `culture` is not one of them.
    static const RemoteFields<ConfigData>& remoteFields();
    // The sound range of each field, inclusive (docs/limits.md lists them).
    struct Range {
        const char* name;
        int32_t ConfigData::*member;
        int32_t min, max;
    };
    static std::span<const Range> ranges();
    // Puts each field outside its range (or a starting power or factor above its maximum) back
    // to its value in `fallback`, one log line each naming the field.
    static void Sanitize(ConfigData& record, const ConfigData& fallback = ConfigData{});

    // The load step; runs once per app start, when the ad service has initialised.
    void Load();
    bool loaded() const { return loaded_; }

protected:
    void Awake() override;
    void Start() override;

private:
    void Seed() const;

    bool loaded_ = false;
};
