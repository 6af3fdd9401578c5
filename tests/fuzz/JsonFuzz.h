#pragma once
#include "FuzzSupport.h"
#include "platform/json/Json.h"

namespace Fuzz {

// Any text: the parser either refuses it with a position inside the text, or gives a value that
// writes out as JSON which reads back as the same value and writes out the same again.
inline int JsonTarget(const uint8_t* data, size_t size) {
    std::string text = Text(data, size);
    JsonError error;
    std::optional<Json> value = Json::Parse(text, &error, 16);
    if (!value) {
        Check(error.offset <= text.size(), "error offset past the end of the text");
        Check(!error.message.empty(), "a refusal without a reason");
        return 0;
    }
    std::string once = value->Dump();
    std::optional<Json> again = Json::Parse(once, nullptr, 16);
    Check(again.has_value(), "written JSON does not parse: " + once);
    if (!again) return 0;
    Check(*again == *value, "written JSON reads back different: " + once);
    Check(again->Dump() == once, "writing is not stable: " + once);
    return 0;
}

}  // namespace Fuzz
