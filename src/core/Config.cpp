/*
 * Holds the live balance record and keeps unusable numbers out of it. Awake checks the stored
 * record, and Start asks the ad service to call Load once it has initialised. Load lays the remote
 * values over the record, checks it again and seeds a beginner's money, power and factor.
 * Config::data() gives out the record itself, not a copy, so later reads through it see the new
 * values.
 */
#include "core/Config.h"

#include "core/Data.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/services/AdService.h"
#include "platform/services/RemoteConfig.h"
#include "services/Ad.h"

namespace {
SingleObject<Config> g_active;

// The key is made from the member's own name, so renaming a field also renames its remote key.
#define SABRE_FIELD(name) \
    { #name, &ConfigData::name }
const RemoteFields<ConfigData> kFields = {
    SABRE_FIELD(bonusForRV),    SABRE_FIELD(interstitialBefore), SABRE_FIELD(showUnlock),
    SABRE_FIELD(mysteryLevels), SABRE_FIELD(unlockLevels),       SABRE_FIELD(skinForRV),
    SABRE_FIELD(playerSpeed),   SABRE_FIELD(playerMoney),        SABRE_FIELD(playerPower),
    SABRE_FIELD(playerFactor),  SABRE_FIELD(swordCost),          SABRE_FIELD(feverCost),
    SABRE_FIELD(powerCost),     SABRE_FIELD(powerMax),           SABRE_FIELD(factorCost),
    SABRE_FIELD(factorMax),     SABRE_FIELD(obstacleChanceMin),  SABRE_FIELD(obstacleChanceMax),
};
#undef SABRE_FIELD

// Values the game cannot use, and the nearest that it can: the mystery and unlock screens divide
// the level index by their level counts, the upgrade fills divide by the distance from the
// starting value (1 and 20) to the maximum, and the build finish divides by the speed.
struct Guard {
    const char* name;
    int32_t ConfigData::*member;
    bool (*unusable)(int32_t);
    int32_t nearest;
};
// A maximum is refused only when it equals the starting value, where the difference is 0: powerMax
// 1 becomes 2.
const Guard kGuards[] = {
    {"mysteryLevels", &ConfigData::mysteryLevels, [](int32_t v) { return v < 1; }, 1},
    {"unlockLevels", &ConfigData::unlockLevels, [](int32_t v) { return v < 1; }, 1},
    {"playerSpeed", &ConfigData::playerSpeed, [](int32_t v) { return v == 0; }, 1},
    {"powerMax", &ConfigData::powerMax, [](int32_t v) { return v == 1; }, 2},
    {"factorMax", &ConfigData::factorMax, [](int32_t v) { return v == 20; }, 21},
};

// One shared record for all callers, so a write made through the reference stays for later
// readers.
ConfigData& Fallback() {
    static ConfigData record;
    return record;
}
}  // namespace

Config* Config::active() { return g_active.get(); }

ConfigData& Config::data() {
    Config* config = active();
    return config ? config->_data : Fallback();
}

const RemoteFields<ConfigData>& Config::remoteFields() { return kFields; }

void Config::Sanitize(ConfigData& record) {
    for (const Guard& guard : kGuards) {
        int32_t& value = record.*guard.member;
        if (!guard.unusable(value)) continue;
        Log::Warning(std::string("Config: ") + guard.name + " = " + std::to_string(value) +
                     " cannot be used; using " + std::to_string(guard.nearest));
        value = guard.nearest;
    }
}

// Done apart from Load, because the stored record is in use before Load runs and remains in use if
// it never does.
void Config::Awake() { Sanitize(_data); }

void Config::Start() {
    AdService* ads = AdService::current();
    if (!ads) {
        Log::Warning("Config: no ad service; remote tuning is never loaded");
        return;
    }
    // The callback may come after this component is gone; the handle then tests false and Load is
    // skipped.
    Handle<Config> self(this);
    ads->WhenInitialized([self] {
        if (self) self->Load();
    });
}

void Config::Load() {
    if (loaded_) return;
    // Set before the outcome is known, so a load without remote configuration is not tried again
    // either.
    loaded_ = true;
    RemoteConfig* remote = RemoteConfig::current();
    if (!remote || !remote->initialized()) {
        Log::Error("Config: remote configuration is not initialised; keeping the stored tuning");
    } else {
        RemoteOverwrite(_data, kFields,
                        [remote](const std::string& key) -> std::optional<std::string> {
                            std::string text;
                            if (!remote->TryGet(key, text)) return std::nullopt;
                            return text;
                        });
        // The remote values arrived after the check in Awake and may be unusable themselves.
        Sanitize(_data);
    }
    // Runs with or without remote values, and overwrites what a player on level 0 holds.
    if (Data::level() == 0) {
        Data::setMoney(_data.playerMoney);
        Data::setPower(_data.playerPower);
        Data::setFactor(_data.playerFactor);
    }
    if (Ad* ad = Ad::active()) ad->CheckBanner();
}
