/*
 * Checks option values before a program acts on them. ParseSet tests the number first and the key
 * second, so a text wrong in both ways gets the message about the number. `value` is written only
 * when both pass.
 */
#include "tools/CommandLine.h"

#include "platform/text/Text.h"
#include "tools/StoreKeys.h"

namespace CommandLine {

bool ParseSet(const std::string& text, std::string& key, int32_t& value, std::string& error) {
    size_t eq = text.find('=');
    std::optional<int32_t> number =
        eq == std::string::npos ? std::nullopt : Text::ParseInt(text.substr(eq + 1));
    if (eq == 0 || !number) {
        error =
            "--set: expected KEY=VALUE with VALUE a whole number from -2147483648 to "
            "2147483647, got \"" +
            Text::Escape(text) + "\"";
        return false;
    }
    // Written before the check, so a refused name still lands in `key`.
    key = text.substr(0, eq);
    if (!IsStoreKey(key)) {
        std::string hint;
        // Compares without case: "money" is refused, but the hint offers "Money".
        for (const std::string& known : StoreKeys())
            if (Text::ToLower(known) == Text::ToLower(key)) hint = " (did you mean " + known + "?)";
        error = "--set: \"" + Text::Escape(key) +
                "\" is not a key of the game's store, such as Level, Money, Power or Factor" + hint;
        return false;
    }
    value = *number;
    return true;
}

bool IsLanguageCode(const std::string& text) {
    if (text.empty() || text.size() > 16) return false;
    for (char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '-' || c == '_'))
            return false;
    return true;
}

}  // namespace CommandLine
