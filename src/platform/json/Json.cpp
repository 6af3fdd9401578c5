/*
 * Implements the JSON value type: building, reading, comparing and writing it. Each value carries
 * a type tag that decides which of its fields count, and arrays and objects share items_, with
 * keys_ running parallel to it for objects. Dump goes through DumpTo, which recurses over the
 * children and appends to a single string. Numbers are either integers or doubles, and isInteger_
 * tells which field to read.
 */
#include "platform/json/Json.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/text/TextFormat.h"
#include "platform/text/TextUtil.h"

namespace {
// asString and at return references, so a wrong type or index needs an object that outlives the
// call; these two serve every such case.
const std::string kEmpty;
const Json kNull;

void WriteString(std::string_view s, std::string& out) {
    static const char* hex = "0123456789abcdef";
    out += '"';
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // A length of 0 marks a byte that starts no valid sequence. Only that byte is replaced by
        // U+FFFD, and decoding resumes at the next one, so the valid text after it survives.
        size_t length = Text::Utf8Length(s, i);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
            continue;
        }
        if (length > 1) {
            out.append(s.substr(i, length));
            i += length;
            continue;
        }
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += hex[c >> 4];
                    out += hex[c & 0xF];
                } else {
                    out += static_cast<char>(c);
                }
        }
        ++i;
    }
    out += '"';
}

// The shortest of %.15g..%.17g that reads back exactly.
void WriteDouble(double value, std::string& out) {
    // JSON has no notation for NaN or infinity.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    // "-0" would read back as the whole number 0, so a second write would differ from the first.
    if (value == 0.0) {
        out += '0';
        return;
    }
    std::string text;
    // 0.1 stops at 15 digits, while 0.1 + 0.2 needs all 17, giving 0.30000000000000004. Seventeen
    // digits identify any double, so the last try needs no check.
    for (int precision = 15; precision <= 17; ++precision) {
        text = Text::G(value, precision);
        if (precision == 17 || std::strtod(text.c_str(), nullptr) == value) break;
    }
    out += text;
}
}  // namespace

std::string JsonError::ToString() const {
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message;
}

Json::Json(long long value)
    : type_(Type::Number), isInteger_(true), integer_(value), number_(static_cast<double>(value)) {}

Json::Json(double value) : type_(Type::Number), number_(value) {}

Json::Json(std::string value) : type_(Type::String), string_(std::move(value)) {}

// Finds the fewest digits that give the same float, then stores the double nearest to that
// decimal: 0.1f matches at one digit and is kept as 0.1. Nine digits are enough for any float. The
// result is a double even for whole values, so isInteger() is false.
Json Json::FromFloat(float value) {
    if (!std::isfinite(value)) return Json(static_cast<double>(value));
    std::string text;
    for (int precision = 1; precision <= 9; ++precision) {
        text = Text::G(value, precision);
        if (std::strtof(text.c_str(), nullptr) == value) break;
    }
    return Json(std::strtod(text.c_str(), nullptr));
}

double Json::asDouble(double fallback) const {
    if (!isNumber()) return fallback;
    return isInteger_ ? static_cast<double>(integer_) : number_;
}

int64_t Json::asInt64(int64_t fallback) const {
    if (!isNumber()) return fallback;
    if (isInteger_) return integer_;
    // NaN fails both range comparisons below and would reach the cast, which is undefined for it
    // and for values out of range.
    if (std::isnan(number_)) return fallback;
    // 2^63 is exactly representable; anything at or beyond it saturates.
    if (number_ >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
    if (number_ <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(number_);
}

const std::string& Json::asString() const { return isString() ? string_ : kEmpty; }

const Json& Json::at(size_t index) const { return index < items_.size() ? items_[index] : kNull; }

// Scans in insertion order. The pointer refers into items_, so adding a member can invalidate it.
const Json* Json::Find(std::string_view key) const {
    for (size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i] == key) return &items_[i];
    return nullptr;
}

Json& Json::Set(std::string_view key, Json value) {
    if (!isObject()) return *this;
    for (size_t i = 0; i < keys_.size(); ++i) {
        if (keys_[i] == key) {
            items_[i] = std::move(value);
            return *this;
        }
    }
    // Both lists grow together, because the same index must name a key and its value.
    keys_.emplace_back(key);
    items_.push_back(std::move(value));
    return *this;
}

Json& Json::Push(Json value) {
    if (isArray()) items_.push_back(std::move(value));
    return *this;
}

std::string Json::Dump() const {
    std::string out;
    DumpTo(out);
    return out;
}

void Json::DumpTo(std::string& out) const {
    switch (type_) {
        case Type::Null:
            out += "null";
            break;
        case Type::Bool:
            out += bool_ ? "true" : "false";
            break;
        case Type::Number:
            if (isInteger_)
                out += std::to_string(integer_);
            else
                WriteDouble(number_, out);
            break;
        case Type::String:
            WriteString(string_, out);
            break;
        case Type::Array:
            out += '[';
            for (size_t i = 0; i < items_.size(); ++i) {
                if (i) out += ',';
                items_[i].DumpTo(out);
            }
            out += ']';
            break;
        case Type::Object:
            out += '{';
            for (size_t i = 0; i < items_.size(); ++i) {
                if (i) out += ',';
                WriteString(keys_[i], out);
                out += ':';
                items_[i].DumpTo(out);
            }
            out += '}';
            break;
    }
}

bool Json::operator==(const Json& other) const {
    if (type_ != other.type_) return false;
    switch (type_) {
        case Type::Null:
            return true;
        case Type::Bool:
            return bool_ == other.bool_;
        case Type::Number:
            // Two integers are compared exactly, since as doubles 9007199254740993 and
            // 9007199254740992 would be equal. A mixed pair is compared as doubles, so 2 equals
            // 2.0.
            if (isInteger_ && other.isInteger_) return integer_ == other.integer_;
            return asDouble() == other.asDouble();
        case Type::String:
            return string_ == other.string_;
        case Type::Array:
            return items_ == other.items_;
        case Type::Object:
            // Member order counts: {"a":1,"b":2} differs from {"b":2,"a":1}.
            return keys_ == other.keys_ && items_ == other.items_;
    }
    return false;
}

void Json::Quote(std::string_view text, std::string& out) { WriteString(text, out); }

std::string Json::Quote(std::string_view text) {
    std::string out;
    WriteString(text, out);
    return out;
}
