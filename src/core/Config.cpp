#include "core/Config.h"

#include "core/Data.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/services/AdService.h"
#include "platform/services/RemoteConfig.h"
#include "platform/text/TextUtil.h"
#include "services/Ad.h"

namespace {
SingleObject<Config> g_active;
const char* const kSeeded = "Seeded";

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

// The sound range of every field, inclusive. Flags are 0 or 1; the mystery and unlock screens
// divide by their level counts; the upgrade fills divide by the distance from the starting value
// (1 and 20) to the maximum, and a factor below 20 would give a negative price; the runner and
// the build finish need a forward speed; money and prices stay far enough below 2^31 that sums
// of a few of them do not saturate. The starting power and factor are checked against their
// maxima below.
constexpr int32_t kMoneyMax = 1000000000;
const Config::Range kRanges[] = {
    {"bonusForRV", &ConfigData::bonusForRV, 0, 1},
    {"interstitialBefore", &ConfigData::interstitialBefore, 0, 1},
    {"showUnlock", &ConfigData::showUnlock, 0, 1},
    {"mysteryLevels", &ConfigData::mysteryLevels, 1, 1000},
    {"unlockLevels", &ConfigData::unlockLevels, 1, 1000},
    {"skinForRV", &ConfigData::skinForRV, 0, 1},
    {"playerSpeed", &ConfigData::playerSpeed, 1, 100},
    {"playerMoney", &ConfigData::playerMoney, 0, kMoneyMax},
    {"playerPower", &ConfigData::playerPower, 1, 100},
    {"playerFactor", &ConfigData::playerFactor, 20, 200},
    {"swordCost", &ConfigData::swordCost, 0, kMoneyMax},
    {"feverCost", &ConfigData::feverCost, 0, kMoneyMax},
    {"powerCost", &ConfigData::powerCost, 0, kMoneyMax},
    {"powerMax", &ConfigData::powerMax, 2, 100},
    {"factorCost", &ConfigData::factorCost, 0, kMoneyMax},
    {"factorMax", &ConfigData::factorMax, 21, 200},
    {"obstacleChanceMin", &ConfigData::obstacleChanceMin, -1000, 1000},
    {"obstacleChanceMax", &ConfigData::obstacleChanceMax, -1000, 1000},
};

const Config::Range& RangeOf(int32_t ConfigData::*member) {
    for (const Config::Range& range : kRanges)
        if (range.member == member) return range;
    return kRanges[0];
}

int32_t FieldOf(const ConfigData& record, const char* name) {
    for (const Config::Range& range : kRanges)
        if (std::string_view(range.name) == name) return record.*range.member;
    return 0;
}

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

std::span<const Config::Range> Config::ranges() { return kRanges; }

void Config::Sanitize(ConfigData& record, const ConfigData& fallback) {
    auto refuse = [&](const Range& range, const std::string& why) {
        int32_t& value = record.*range.member;
        Log::Warning(std::string("Config: ") + range.name + " = " + std::to_string(value) + " " +
                     why + "; keeping " + std::to_string(fallback.*range.member));
        value = fallback.*range.member;
    };
    for (const Range& range : kRanges) {
        int32_t value = record.*range.member;
        if (value < range.min || value > range.max)
            refuse(range,
                   "is outside " + std::to_string(range.min) + ".." + std::to_string(range.max));
    }
    // A starting level above its maximum would never read MAX and its price would keep rising.
    struct Pair {
        int32_t ConfigData::*start;
        int32_t ConfigData::*max;
    };
    for (Pair pair : {Pair{&ConfigData::playerPower, &ConfigData::powerMax},
                      Pair{&ConfigData::playerFactor, &ConfigData::factorMax}}) {
        if (record.*pair.start > record.*pair.max)
            refuse(RangeOf(pair.start), std::string("is above ") + RangeOf(pair.max).name + " " +
                                            std::to_string(record.*pair.max));
        // The fallback itself may not fit the new maximum; then the maximum goes back too.
        if (record.*pair.start > record.*pair.max)
            refuse(RangeOf(pair.max), std::string("is below ") + RangeOf(pair.start).name);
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

// Once in the life of the installation, on the first level, and never over a value the player
// has already earned or bought: a late or repeated start-up takes nothing back.
void Config::Seed() const {
    if (Data::GetBool(kSeeded, false)) return;
    if (Data::level() == 0) {
        const std::pair<const char*, int32_t> starts[] = {{"Money", _data.playerMoney},
                                                          {"Power", _data.playerPower},
                                                          {"Factor", _data.playerFactor}};
        for (const auto& [key, value] : starts)
            if (!Data::Stored(key)) Data::Set(key, value);
    }
    Data::SetBool(kSeeded, true);
}

void Config::Load() {
    if (loaded_) return;
    loaded_ = true;
    RemoteConfig* remote = RemoteConfig::current();
    if (!remote || !remote->initialized()) {
        Log::Error("Config: remote configuration is not initialised; keeping the stored tuning");
    } else {
        ConfigData before = _data;
        RemoteOverwrite(
            _data, kFields,
            [remote](const std::string& key) -> std::optional<std::string> {
                std::string text;
                if (!remote->TryGet(key, text)) return std::nullopt;
                return text;
            },
            [&before](const char* name, const std::string& text) {
                Log::Warning(std::string("Config: remote ") + name + " \"" + Text::Escape(text) +
                             "\" is not a whole number; keeping " +
                             std::to_string(FieldOf(before, name)));
            });
        Sanitize(_data, before);
    }
    Seed();
    if (Ad* ad = Ad::active()) ad->CheckBanner();
}
