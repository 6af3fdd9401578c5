/*
 * Turns a JSON object into a flat list of name and text pairs that lookups scan in order. Each
 * Load replaces the previous values, and a refused text leaves the list empty while the service
 * still counts as initialised.
 */
#include "platform/services/SimulatedRemoteConfig.h"

#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/text/TextUtil.h"

bool SimulatedRemoteConfig::Load(const std::string& text, const std::string& origin) {
    initialized_ = true;
    values_.clear();
    // Checked before parsing, so an oversized text costs no parse; exactly 65536 bytes still
    // passes.
    if (text.size() > kMaxBytes) {
        Log::Error("Remote config " + origin + ": larger than " + std::to_string(kMaxBytes) +
                   " bytes; no remote values used");
        return false;
    }
    JsonError error;
    auto root = Json::Parse(text, &error);
    if (!root) {
        Log::Error("Remote config " + origin + ": " + error.ToString() + "; no remote values used");
        return false;
    }
    if (!root->isObject()) {
        Log::Error("Remote config " + origin +
                   ": expected an object of field name -> text; no remote values used");
        return false;
    }
    for (size_t i = 0; i < root->size(); ++i) {
        const std::string& key = root->keys()[i];
        const Json& value = root->at(i);
        // Numbers and booleans become text here, so 8 is stored as "8". Skipping a null, array or
        // object doesn't fail the load, which returns true even if no value was kept.
        if (value.isString())
            values_.emplace_back(key, value.asString());
        else if (value.isNumber() || value.isBool())
            values_.emplace_back(key, value.Dump());
        else
            Log::Warning("Remote config " + origin + ": value of \"" + Text::Escape(key) +
                         "\" is not a text; skipped");
    }
    return true;
}

bool SimulatedRemoteConfig::TryGet(const std::string& key, std::string& out) const {
    if (!initialized_) return false;
    // The first matching name wins; on a miss `out` keeps what the caller put there.
    for (const auto& [name, value] : values_) {
        if (name == key) {
            out = value;
            return true;
        }
    }
    return false;
}

std::vector<std::string> SimulatedRemoteConfig::keys() const {
    std::vector<std::string> out;
    out.reserve(values_.size());
    for (const auto& entry : values_) out.push_back(entry.first);
    return out;
}
