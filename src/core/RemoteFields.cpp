/*
 * Turns remote text into typed values through the platform's parsers; an empty result makes
 * RemoteOverwrite leave the field as it was.
 */
#include "core/RemoteFields.h"

#include "platform/text/Text.h"

namespace RemoteValue {

std::optional<int32_t> ToInt32(const std::string& text) { return Text::ParseInt(text); }
std::optional<int64_t> ToInt64(const std::string& text) { return Text::ParseInt64(text); }
std::optional<float> ToFloat(const std::string& text) { return Text::ParseFloat(text); }
std::optional<double> ToDouble(const std::string& text) { return Text::ParseDouble(text); }

// The word is trimmed and lowercased before comparing, so " TRUE " is true; "1" is true, "2"
// false.
std::optional<bool> ToBool(const std::string& text) {
    std::string word = Text::ToLower(Text::Trim(text));
    if (word == "true") return true;
    if (word == "false") return false;
    // A whole number of either width counts; only 1 is true.
    if (auto number = Text::ParseInt64(text)) return *number == 1;
    return std::nullopt;
}

}  // namespace RemoteValue
