#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Where and why a text failed to parse. Line and column count from 1; the column counts bytes.
struct JsonError {
    size_t offset = 0;
    int line = 1;
    int column = 1;
    std::string message;

    // "line 3, column 14: expected ',' or '}'"
    std::string ToString() const;
};

// A JSON value: null, true/false, a number, a string, an array or an object. Objects keep their
// members in insertion order, so a written line reads in the order it was built.
//
//   Json line = Json::Object();
//   line.Set("service", "game").Set("kind", "design").Set("value", 2000);
//   line.Dump();  // {"service":"game","kind":"design","value":2000}
//
// Numbers written without a fraction or exponent that fit 64 bits are kept as integers, all
// others as doubles. Reading a value of another type gives the fallback, never a failure.
class Json {
public:
    enum class Type { Null, Bool, Number, String, Array, Object };

    Json() = default;
    Json(std::nullptr_t) {}
    Json(bool value) : type_(Type::Bool), bool_(value) {}
    Json(int value) : Json(static_cast<long long>(value)) {}
    Json(long value) : Json(static_cast<long long>(value)) {}
    Json(long long value);
    Json(double value);
    Json(const char* value) : Json(std::string(value ? value : "")) {}
    Json(std::string_view value) : Json(std::string(value)) {}
    Json(std::string value);

    static Json Array() { return Json(Type::Array); }
    static Json Object() { return Json(Type::Object); }
    // The shortest decimal that reads back as the same float: 0.1f is written 0.1, not
    // 0.10000000149011612.
    static Json FromFloat(float value);

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }
    bool isBool() const { return type_ == Type::Bool; }
    bool isNumber() const { return type_ == Type::Number; }
    bool isInteger() const { return type_ == Type::Number && isInteger_; }
    bool isString() const { return type_ == Type::String; }
    bool isArray() const { return type_ == Type::Array; }
    bool isObject() const { return type_ == Type::Object; }

    bool asBool(bool fallback = false) const { return isBool() ? bool_ : fallback; }
    double asDouble(double fallback = 0.0) const;
    // Doubles are truncated towards zero and clamped to the 64-bit range.
    int64_t asInt64(int64_t fallback = 0) const;
    const std::string& asString() const;  // the empty text for non-strings

    // Elements of an array or members of an object; 0 for the others.
    size_t size() const { return items_.size(); }
    const Json& at(size_t index) const;  // a null value when out of range
    const std::vector<Json>& items() const { return items_; }
    const std::vector<std::string>& keys() const { return keys_; }
    const Json* Find(std::string_view key) const;
    bool Has(std::string_view key) const { return Find(key) != nullptr; }

    // Builders. Set replaces an existing member in place; on a non-object they do nothing.
    Json& Set(std::string_view key, Json value);
    Json& Push(Json value);

    // One line of compact JSON. Non-finite numbers are written as null; bytes of a string that
    // are not valid UTF-8 are written as U+FFFD, so the result always parses.
    std::string Dump() const;
    void DumpTo(std::string& out) const;
    // `text` as a JSON string, quotes included, written as Dump writes strings.
    static std::string Quote(std::string_view text);
    static void Quote(std::string_view text, std::string& out);

    // Strict RFC 8259 JSON: no comments, no trailing commas, no leading zeros, valid UTF-8,
    // paired surrogate escapes, unique object keys, one value surrounded only by white space.
    // Nesting deeper than `maxDepth` arrays/objects is an error, so hostile input cannot
    // exhaust the stack.
    static std::optional<Json> Parse(std::string_view text, JsonError* error = nullptr,
                                     int maxDepth = 64);

    bool operator==(const Json& other) const;
    bool operator!=(const Json& other) const { return !(*this == other); }

private:
    friend class JsonParser;
    explicit Json(Type type) : type_(type) {}

    Type type_ = Type::Null;
    bool bool_ = false;
    bool isInteger_ = false;
    int64_t integer_ = 0;
    double number_ = 0.0;
    std::string string_;
    std::vector<Json> items_;        // array elements, or object member values
    std::vector<std::string> keys_;  // object member names, parallel to items_
};
