/*
 * Turns the attribution enums into their lowercase names, checks the form of an app token, and
 * withdraws a destroyed service from the static accessor.
 */
#include "platform/services/Attribution.h"

const char* ToString(AttributionEnvironment environment) {
    return environment == AttributionEnvironment::Production ? "production" : "sandbox";
}

const char* ToString(AttributionLogLevel level) {
    switch (level) {
        case AttributionLogLevel::Verbose:
            return "verbose";
        case AttributionLogLevel::Debug:
            return "debug";
        case AttributionLogLevel::Info:
            return "info";
        case AttributionLogLevel::Warn:
            return "warn";
        case AttributionLogLevel::Error:
            return "error";
        case AttributionLogLevel::Assert:
            return "assert";
        case AttributionLogLevel::Suppress:
            return "suppress";
    }
    return "unknown";
}

Attribution::~Attribution() {
    // A service already replaced through setCurrent must leave its successor's pointer alone.
    if (current_ == this) current_ = nullptr;
}

// Length is tested first, then each character: "abc123def456" passes, while an 11-character token
// or one with an uppercase letter fails.
bool Attribution::IsValidAppToken(std::string_view token) {
    if (token.size() != 12) return false;
    for (char c : token)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return true;
}
