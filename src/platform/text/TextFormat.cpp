#include "platform/text/TextFormat.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/text/TextParse.h"

namespace {

const char* const kNoBreakSpace = "\xC2\xA0";

// printf writes the process locale's decimal point; the text we show and store always uses '.'.
std::string Invariant(std::string text) {
    const char* point = std::localeconv()->decimal_point;
    if (point == nullptr || point[0] == '\0' || (point[0] == '.' && point[1] == '\0')) return text;
    std::string pointText(point);
    for (size_t at = text.find(pointText); at != std::string::npos; at = text.find(pointText, at))
        text.replace(at, pointText.size(), ".");
    return text;
}

std::string Printf(const char* format, int precision, double value) {
    int size = std::snprintf(nullptr, 0, format, precision, value);
    if (size <= 0) return std::string();
    std::vector<char> buffer(static_cast<size_t>(size) + 1);
    std::snprintf(buffer.data(), buffer.size(), format, precision, value);
    return Invariant(std::string(buffer.data(), static_cast<size_t>(size)));
}

const char* NonFinite(double value) {
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

uint64_t Magnitude(int64_t value) {
    return value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
}

std::string Language(const std::string& culture) {
    std::string language;
    for (char c : culture) {
        if (c == '-' || c == '_') break;
        language += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return language;
}

}  // namespace

namespace Text {

Arg::Arg(float value) : text_(ToString(value)) {}
Arg::Arg(double value) : text_(ToString(value)) {}

std::string FormatArgs(const std::string& pattern, std::initializer_list<Arg> args) {
    std::string out;
    out.reserve(pattern.size());
    size_t i = 0;
    while (i < pattern.size()) {
        char c = pattern[i];
        if (c == '{') {
            size_t close = i + 1;
            size_t index = 0;
            while (close < pattern.size() && close - i <= 9 && pattern[close] >= '0' &&
                   pattern[close] <= '9') {
                index = index * 10 + static_cast<size_t>(pattern[close] - '0');
                ++close;
            }
            if (close > i + 1 && close < pattern.size() && pattern[close] == '}' &&
                index < args.size()) {
                out += (args.begin() + index)->text();
                i = close + 1;
                continue;
            }
        }
        out += c;
        ++i;
    }
    return out;
}

std::string GroupSeparator(const std::string& culture) {
    static const char* const spaceGrouped[] = {"ru", "uk", "be", "kk", "fr", "pl", "cs"};
    static const char* const dotGrouped[] = {"de", "it", "nl", "tr", "id"};
    std::string language = Language(culture);
    for (const char* name : spaceGrouped)
        if (language == name) return kNoBreakSpace;
    for (const char* name : dotGrouped)
        if (language == name) return ".";
    return ",";  // en-US and the invariant culture
}

std::string N0(int64_t value, const std::string& culture) {
    std::string digits = std::to_string(Magnitude(value));
    std::string separator = GroupSeparator(culture);
    std::string out;
    if (value < 0) out += '-';
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
        out += digits[i];
    }
    return out;
}

std::string D(int64_t value, int width) {
    std::string digits = std::to_string(Magnitude(value));
    size_t wanted = static_cast<size_t>(width < 0 ? 0 : width > 64 ? 64 : width);
    if (digits.size() < wanted) digits.insert(0, wanted - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

std::string F(double value, int decimals) {
    if (!std::isfinite(value)) return NonFinite(value);
    return Printf("%.*f", decimals < 0 ? 0 : decimals > 17 ? 17 : decimals, value);
}

std::string ToString(float value) {
    if (!std::isfinite(value)) return NonFinite(value);
    std::string text;
    for (int precision = 1; precision <= 9; ++precision) {
        text = Printf("%.*g", precision, value);
        std::optional<float> back = ParseFloat(text);
        if (back && *back == value) break;
    }
    return text;
}

std::string ToString(double value) {
    if (!std::isfinite(value)) return NonFinite(value);
    std::string text;
    for (int precision = 1; precision <= 17; ++precision) {
        text = Printf("%.*g", precision, value);
        std::optional<double> back = ParseDouble(text);
        if (back && *back == value) break;
    }
    return text;
}

}  // namespace Text
