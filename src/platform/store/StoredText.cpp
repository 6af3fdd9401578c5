/*
 * Turns saved JSON text into 32-bit values, setting damage when the whole text is refused and
 * counting the single entries it has to skip.
 */
#include "platform/store/StoredText.h"

#include <limits>

#include "platform/json/Json.h"

StoredText StoredText::Parse(const std::string& text) {
    StoredText out;
    if (text.size() > kMaxBytes) {
        out.damage = "larger than " + std::to_string(kMaxBytes) + " bytes";
        return out;
    }
    JsonError error;
    auto parsed = Json::Parse(text, &error);
    if (!parsed || !parsed->isObject()) {
        out.damage = parsed ? std::string("not an object") : error.ToString();
        return out;
    }
    for (size_t i = 0; i < parsed->size(); ++i) {
        const Json& value = parsed->items()[i];
        int64_t number = value.asInt64();
        // Compared at 64 bits, before narrowing: 2147483648 is skipped and counted, while
        // -2147483648 is still taken.
        if (!value.isInteger() || number < std::numeric_limits<int32_t>::min() ||
            number > std::numeric_limits<int32_t>::max()) {
            ++out.skipped;
            continue;
        }
        out.values[parsed->keys()[i]] = static_cast<int32_t>(number);
    }
    return out;
}
