/*
 * Parses JSON text by recursive descent into a Json tree. Run skips leading space, has ParseValue
 * choose a routine by the first character, and then requires that only space is left. The routines
 * share the cursor pos_ and return false on failure, after Fail has stored a message and offset;
 * callers pass that false straight up, so the first failure is the one reported. Run turns the
 * stored offset into a line and column.
 */
#include "platform/json/JsonParser.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <unordered_set>

#include "platform/text/TextUtil.h"

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Writes a code point as one to four UTF-8 bytes: the first holds the length mark and the top
// bits, each later one six more bits. U+20AC takes the three-byte branch and gives E2 82 AC.
// ParseEscape has already joined or refused surrogates, so none arrive here.
void AppendUtf8(unsigned code, std::string& out) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::string Describe(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    // Visible ASCII is quoted and other bytes are shown in hex, so a newline reads as byte 0x0A
    // and messages stay printable. A space counts as not visible.
    if (u >= 0x21 && u < 0x7F) return std::string("'") + c + "'";
    const char* hex = "0123456789ABCDEF";
    return std::string("byte 0x") + hex[u >> 4] + hex[u & 15];
}
}  // namespace

std::optional<Json> Json::Parse(std::string_view text, JsonError* error, int maxDepth) {
    return JsonParser(text, maxDepth).Run(error);
}

std::optional<Json> JsonParser::Run(JsonError* error) {
    Json value;
    bool ok = false;
    SkipSpace();
    if (atEnd()) {
        Fail("no value in the text");
    } else if (ParseValue(value, 0)) {
        SkipSpace();
        // Fail returns false, so text left over after a complete value also makes the parse fail.
        ok = atEnd() || Fail("unexpected " + Describe(peek()) + " after the value");
    }
    if (ok) return value;
    if (error) {
        error->offset = errorAt_;
        error->line = 1;
        error->column = 1;
        for (size_t i = 0; i < errorAt_ && i < text_.size(); ++i) {
            if (text_[i] == '\n') {
                ++error->line;
                error->column = 1;
            } else {
                ++error->column;
            }
        }
        error->message = errorMessage_;
    }
    return std::nullopt;
}

bool JsonParser::Fail(const std::string& message) { return Fail(message, pos_); }

// Returns false so that callers can record the error and leave in one statement.
bool JsonParser::Fail(const std::string& message, size_t at) {
    errorAt_ = at;
    errorMessage_ = message;
    return false;
}

void JsonParser::SkipSpace() {
    while (!atEnd()) {
        char c = text_[pos_];
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') break;
        ++pos_;
    }
}

// Expects the cursor on the first character of the value, as callers skip space first. depth is
// the number of arrays and objects around this value, so with a limit of 64 the 65th nested '[' is
// refused.
bool JsonParser::ParseValue(Json& out, int depth) {
    if (atEnd()) return Fail("unexpected end of text, expected a value");
    char c = peek();
    switch (c) {
        case '{':
            return ParseObject(out, depth + 1);
        case '[':
            return ParseArray(out, depth + 1);
        case '"': {
            out = Json(Json::Type::String);
            // Parses straight into the new value's own string. A failure leaves it half filled,
            // but Run then returns no value.
            return ParseString(out.string_);
        }
        case 't':
            return ParseLiteral("true", Json(true), out);
        case 'f':
            return ParseLiteral("false", Json(false), out);
        case 'n':
            return ParseLiteral("null", Json(), out);
        default:
            if (c == '-' || IsDigit(c)) return ParseNumber(out);
            return Fail("unexpected " + Describe(c) + ", expected a value");
    }
}

bool JsonParser::ParseObject(Json& out, int depth) {
    if (depth > maxDepth_) return Fail("nesting deeper than " + std::to_string(maxDepth_));
    out = Json::Object();
    ++pos_;  // '{'
    SkipSpace();
    if (peek() == '}') {
        ++pos_;
        return true;
    }
    // Keys seen so far, hashed: a scan of the earlier keys would make a large object quadratic.
    std::unordered_set<std::string> seen;
    for (;;) {
        SkipSpace();
        if (atEnd()) return Fail("unexpected end of text in an object");
        if (peek() != '"') return Fail("expected a string key, found " + Describe(peek()));
        // Kept because the cursor is past the key by the time a duplicate is known, and the error
        // should point at its opening quote.
        size_t keyAt = pos_;
        std::string key;
        if (!ParseString(key)) return false;
        if (!seen.insert(key).second) return Fail("duplicate key \"" + key + "\"", keyAt);
        SkipSpace();
        if (peek() != ':')
            return Fail(atEnd() ? "unexpected end of text, expected ':'"
                                : "expected ':', found " + Describe(peek()));
        ++pos_;
        SkipSpace();
        Json value;
        if (!ParseValue(value, depth)) return false;
        // Appended directly rather than through Set, which would scan the earlier keys each time.
        // Key and value go in together, only once the value has parsed, to keep the two lists
        // parallel.
        out.keys_.push_back(std::move(key));
        out.items_.push_back(std::move(value));
        SkipSpace();
        if (peek() == ',') {
            // The loop then demands another key, so a comma before '}' is an error.
            ++pos_;
            continue;
        }
        if (peek() == '}') {
            ++pos_;
            return true;
        }
        return Fail(atEnd() ? "unexpected end of text in an object"
                            : "expected ',' or '}', found " + Describe(peek()));
    }
}

bool JsonParser::ParseArray(Json& out, int depth) {
    if (depth > maxDepth_) return Fail("nesting deeper than " + std::to_string(maxDepth_));
    out = Json::Array();
    ++pos_;  // '['
    SkipSpace();
    if (peek() == ']') {
        ++pos_;
        return true;
    }
    for (;;) {
        SkipSpace();
        Json value;
        // After a comma a value must follow, so "[1,]" fails here on the ']'.
        if (!ParseValue(value, depth)) return false;
        out.items_.push_back(std::move(value));
        SkipSpace();
        if (peek() == ',') {
            ++pos_;
            continue;
        }
        if (peek() == ']') {
            ++pos_;
            return true;
        }
        return Fail(atEnd() ? "unexpected end of text in an array"
                            : "expected ',' or ']', found " + Describe(peek()));
    }
}

// Appends the decoded text to out, which callers pass in empty, and starts with the cursor on the
// opening quote.
bool JsonParser::ParseString(std::string& out) {
    ++pos_;  // opening quote
    for (;;) {
        if (atEnd()) return Fail("unexpected end of text in a string");
        // Unsigned, because where char is signed the bytes from 0x80 up would be negative and be
        // taken for control characters.
        unsigned char c = static_cast<unsigned char>(text_[pos_]);
        if (c == '"') {
            ++pos_;
            return true;
        }
        if (c == '\\') {
            if (!ParseEscape(out)) return false;
        } else if (c < 0x20) {
            return Fail("unescaped control character in a string");
        } else if (c >= 0x80) {
            if (!CopyUtf8(out)) return false;
        } else {
            out += static_cast<char>(c);
            ++pos_;
        }
    }
}

bool JsonParser::ParseEscape(std::string& out) {
    // The backslash's position, so that a bad escape is reported where it starts.
    size_t at = pos_;
    ++pos_;  // backslash
    if (atEnd()) return Fail("unexpected end of text in an escape");
    char c = text_[pos_++];
    switch (c) {
        case '"':
            out += '"';
            return true;
        case '\\':
            out += '\\';
            return true;
        case '/':
            out += '/';
            return true;
        case 'b':
            out += '\b';
            return true;
        case 'f':
            out += '\f';
            return true;
        case 'n':
            out += '\n';
            return true;
        case 'r':
            out += '\r';
            return true;
        case 't':
            out += '\t';
            return true;
        case 'u':
            break;
        default:
            return Fail("invalid escape \\" + std::string(1, c), at);
    }
    unsigned code;
    if (!ParseHex4(code)) return false;
    // A low surrogate is valid only as the second half of a pair, and that half is consumed below,
    // so one met here stands alone.
    if (code >= 0xDC00 && code <= 0xDFFF) return Fail("unpaired low surrogate escape", at);
    if (code >= 0xD800 && code <= 0xDBFF) {
        unsigned low;
        if (text_.substr(pos_, 2) != "\\u") return Fail("unpaired high surrogate escape", at);
        pos_ += 2;
        if (!ParseHex4(low)) return false;
        if (low < 0xDC00 || low > 0xDFFF) return Fail("unpaired high surrogate escape", at);
        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
    AppendUtf8(code, out);
    return true;
}

bool JsonParser::ParseHex4(unsigned& out) {
    out = 0;
    for (int i = 0; i < 4; ++i) {
        if (atEnd()) return Fail("unexpected end of text in a \\u escape");
        char c = text_[pos_];
        unsigned digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return Fail("expected four hex digits after \\u");
        out = out * 16 + digit;
        ++pos_;
    }
    return true;
}

// Copies one multi-byte UTF-8 sequence, refusing overlong forms, surrogates and code points past
// U+10FFFF.
bool JsonParser::CopyUtf8(std::string& out) {
    size_t length = Text::Utf8Length(text_, pos_);
    if (length < 2) return Fail("invalid UTF-8 in a string");
    out.append(text_.substr(pos_, length));
    pos_ += length;
    return true;
}

bool JsonParser::ParseNumber(Json& out) {
    size_t start = pos_;
    bool negative = peek() == '-';
    if (negative) ++pos_;
    if (!IsDigit(peek())) return Fail("expected a digit");
    // A zero must stand alone before any fraction or exponent: "0.5" and "-0" pass, "012" does
    // not.
    if (peek() == '0') {
        ++pos_;
        if (IsDigit(peek())) return Fail("leading zero in a number", start);
    } else {
        while (IsDigit(peek())) ++pos_;
    }
    bool integral = true;
    if (peek() == '.') {
        integral = false;
        ++pos_;
        if (!IsDigit(peek())) return Fail("expected a digit after '.'");
        while (IsDigit(peek())) ++pos_;
    }
    // An exponent makes the number a double even when its value is whole, so 1e3 is not an
    // integer.
    if (peek() == 'e' || peek() == 'E') {
        integral = false;
        ++pos_;
        if (peek() == '+' || peek() == '-') ++pos_;
        if (!IsDigit(peek())) return Fail("expected a digit in the exponent");
        while (IsDigit(peek())) ++pos_;
    }
    std::string digits(text_.substr(start, pos_ - start));
    if (integral) {
        // Accumulate towards the negative side, which holds one value more.
        int64_t value = 0;
        bool fits = true;
        for (size_t i = negative ? 1 : 0; i < digits.size() && fits; ++i) {
            int d = digits[i] - '0';
            // Asks whether value * 10 - d would fall below the minimum without computing it.
            // Division rounds towards zero, so the bound is exact: after 922337203685477580 a
            // digit 8 still fits and a 9 does not.
            if (value < (std::numeric_limits<int64_t>::min() + d) / 10)
                fits = false;  // and no step that would overflow
            else
                value = value * 10 - d;
        }
        // The minimum has no positive counterpart, so 9223372036854775808 becomes a double while
        // -9223372036854775808 stays an integer.
        if (fits && !negative && value == std::numeric_limits<int64_t>::min()) fits = false;
        if (fits) {
            out = Json(static_cast<long long>(negative ? value : -value));
            return true;
        }
    }
    double value = std::strtod(digits.c_str(), nullptr);
    // strtod gives infinity for a number such as 1e999, which is refused rather than stored. An
    // integer too long for 64 bits also comes this way and may lose its low digits.
    if (!std::isfinite(value)) return Fail("number out of range", start);
    out = Json(value);
    return true;
}

bool JsonParser::ParseLiteral(std::string_view word, Json value, Json& out) {
    // Only the word's own length is compared, so "truex" passes here and fails at the 'x' in
    // whichever caller looks at the next character.
    if (text_.substr(pos_, word.size()) != word)
        return Fail("invalid literal, expected " + std::string(word));
    pos_ += word.size();
    out = std::move(value);
    return true;
}
