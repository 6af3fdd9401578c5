/*
 * Turns command-line options into the settings the simulated services are built from. ApplyOption
 * matches one option name, checks its value and fills the matching field, while TakesOption
 * answers from a table whether a name is known. Numbers pass through two helpers that add range
 * limits to the general text parsers. The remote-config file is read as soon as its option is
 * applied; the other options only record a value.
 */
#include "platform/services/ServicesOptions.h"

#include <cctype>

#include "platform/services/SimulatedRemoteConfig.h"
#include "platform/text/TextFile.h"
#include "platform/text/TextParse.h"
#include "platform/text/TextUtil.h"

namespace {
bool ParseInt(const std::string& text, int& out) {
    // -1 passes the range check because the init-frame options use it for "never". On failure
    // `out` keeps its earlier value, so a default survives.
    std::optional<int32_t> value = Text::ParseInt(text);
    if (!value || *value < -1 || *value > 1000000) return false;
    out = *value;
    return true;
}

bool ParseSeconds(const std::string& text, float& out) {
    std::optional<double> value = Text::ParseDouble(text);
    // Written as a negated range test so that NaN, for which both comparisons are false, is
    // refused too.
    if (!value || !(*value >= 0.0 && *value <= 3600.0)) return false;
    out = static_cast<float>(*value);
    return true;
}

// Must list the same names as the branches of ApplyOption; a name missing here is denied by
// TakesOption even though ApplyOption would accept it.
const char* kOptions[] = {"--remote-config",   "--analytics-log",   "--ads",
                          "--ad-countdown",    "--ad-min-level",    "--ad-interval",
                          "--kit-init-frames", "--ads-init-frames", "--app-analytics",
                          "--consent",         "--banners-disabled"};
}  // namespace

// With autoClose off, a rewarded ad still grants its reward when the 5 s run out, but its card
// stays up until CloseCard.
ServicesOptions ServicesOptions::Windowed() {
    ServicesOptions options;
    options.ads.autoClose = false;
    options.ads.countdownSeconds = 5.0f;
    options.consent.autoAnswer = ConsentAnswer::None;
    return options;
}

bool ServicesOptions::TakesOption(const std::string& option) {
    for (const char* known : kOptions)
        if (option == known) return true;
    return false;
}

bool ServicesOptions::ApplyOption(const std::string& option, const std::string& value,
                                  std::string& error) {
    // Cleared first so that a string reused from an earlier call cannot make an unknown option
    // look like a bad value.
    error.clear();
    // Returns false as well as filling `error`, so a branch can end in `parsed || bad(...)`: the
    // message is built only when parsing failed.
    auto bad = [&](const std::string& expected) {
        error = option + ": expected " + expected + ", got \"" + Text::Escape(value) + "\"";
        return false;
    };
    if (option == "--remote-config") {
        std::string why;
        std::optional<std::string> text =
            TextFile::Read(value, SimulatedRemoteConfig::kMaxBytes, &why);
        if (!text) {
            error = option + ": " + Text::Escape(value) + " " + why +
                    " (expected a JSON file of at most " +
                    std::to_string(SimulatedRemoteConfig::kMaxBytes) + " bytes)";
            return false;
        }
        // The text is kept as read, without checking here that it is JSON; the path becomes the
        // origin name.
        remoteConfigText = std::move(text);
        remoteConfigOrigin = value;
        return true;
    }
    if (option == "--analytics-log") {
        // An empty name is refused because an empty analyticsLogFile means no log at all.
        if (value.empty()) return bad("a file name");
        analyticsLogFile = value;
        return true;
    }
    if (option == "--ads") return ParseAdMode(value, ads.mode) || bad("earn, close, fail or none");
    if (option == "--ad-countdown")
        return ParseSeconds(value, ads.countdownSeconds) || bad("seconds from 0 to 3600");
    if (option == "--ad-min-level")
        return (ParseInt(value, ads.interstitialMinLevel) && ads.interstitialMinLevel >= 0) ||
               bad("a level index from 0 to 1000000");
    if (option == "--ad-interval")
        return ParseSeconds(value, ads.interstitialIntervalSeconds) ||
               bad("seconds from 0 to 3600");
    if (option == "--kit-init-frames")
        return ParseInt(value, kit.initFrames) ||
               bad("a frame count from 0 to 1000000, or -1 for never");
    if (option == "--ads-init-frames")
        return ParseInt(value, ads.initFrames) ||
               bad("a frame count from 0 to 1000000, or -1 for never");
    if (option == "--banners-disabled") {
        if (value != "0" && value != "1") return bad("0 or 1");
        ads.bannersDisabled = value == "1";
        return true;
    }
    if (option == "--consent") {
        if (value == "accept")
            consent.autoAnswer = ConsentAnswer::Accept;
        else if (value == "decline")
            consent.autoAnswer = ConsentAnswer::Decline;
        else if (value == "none")
            consent.autoAnswer = ConsentAnswer::None;
        else
            return bad("accept, decline or none");
        return true;
    }
    if (option == "--app-analytics") {
        // Starts at Available, so Unknown, which stands for an unfinished check, cannot be chosen
        // as a result.
        for (int i = static_cast<int>(DependencyStatus::Available);
             i <= static_cast<int>(DependencyStatus::Other); ++i) {
            auto status = static_cast<DependencyStatus>(i);
            std::string name = ToString(status);
            // Only the status name is lower-cased, not the value: "available" matches Available,
            // but a typed "Available" is refused.
            for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (name == value) {
                appAnalytics.result = status;
                return true;
            }
        }
        return bad("available, missing, updaterequired, updating, disabled, ... or other");
    }
    return false;
}
