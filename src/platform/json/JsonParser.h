/*
 * Declares a parser that keeps a view of the text and one read position, which Run and the private
 * readers advance together.
 */
#pragma once
#include <optional>
#include <string_view>

#include "platform/json/Json.h"

// The recursive-descent reader behind Json::Parse. Stops at the first fault and reports where.
class JsonParser {
public:
    JsonParser(std::string_view text, int maxDepth) : text_(text), maxDepth_(maxDepth) {}
    // pos_ is not rewound, so a parser is good for one run, and the viewed text must outlive it.
    std::optional<Json> Run(JsonError* error);

private:
    bool ParseValue(Json& out, int depth);
    bool ParseObject(Json& out, int depth);
    bool ParseArray(Json& out, int depth);
    bool ParseString(std::string& out);
    bool ParseEscape(std::string& out);
    bool ParseHex4(unsigned& out);
    bool ParseNumber(Json& out);
    bool ParseLiteral(std::string_view word, Json value, Json& out);
    bool CopyUtf8(std::string& out);
    void SkipSpace();
    bool Fail(const std::string& message);
    bool Fail(const std::string& message, size_t at);
    bool atEnd() const { return pos_ >= text_.size(); }
    // The '\0' lets readers test the next byte without a bounds check. A real zero byte looks the
    // same, so only atEnd tells the two apart.
    char peek() const { return atEnd() ? '\0' : text_[pos_]; }

    std::string_view text_;
    int maxDepth_;
    size_t pos_ = 0;
    size_t errorAt_ = 0;
    std::string errorMessage_;
};
