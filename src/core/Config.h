#pragma once
#include "core/ConfigData.h"
#include "core/RemoteFields.h"
#include "platform/scene/Behaviour.h"

// Owns the live tuning record. Once the ad service reports it has initialised, the load step
// overwrites the record from remote configuration, seeds the starting money, power and factor
// while the player is still on the first level, and asks the ad front to check the banner.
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
    // Puts values that would divide by zero or leave a table ("levels" of 0, a maximum equal to
    // its starting value, a speed of 0) on the nearest sound value, one log line each.
    static void Sanitize(ConfigData& record);

    // The load step; runs once per app start, when the ad service has initialised.
    void Load();
    bool loaded() const { return loaded_; }

protected:
    void Awake() override;
    void Start() override;

private:
    bool loaded_ = false;
};
