#include "platform/text/TextParse.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Strip(const std::string& text) {
    std::string_view s(text);
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

size_t SkipSign(std::string_view s) { return !s.empty() && (s[0] == '+' || s[0] == '-') ? 1 : 0; }

size_t SkipDigits(std::string_view s, size_t i) {
    while (i < s.size() && IsDigit(s[i])) ++i;
    return i;
}

bool IsInteger(std::string_view s) {
    size_t start = SkipSign(s);
    size_t end = SkipDigits(s, start);
    return end > start && end == s.size();
}

// [sign] digits [. digits] [e [sign] digits], with at least one digit before the exponent.
// Checked by hand because strtod also takes hex, "inf", "nan" and leading space.
bool IsDecimal(std::string_view s) {
    size_t i = SkipSign(s);
    size_t intEnd = SkipDigits(s, i);
    size_t digits = intEnd - i;
    i = intEnd;
    if (i < s.size() && s[i] == '.') {
        size_t fracEnd = SkipDigits(s, i + 1);
        digits += fracEnd - (i + 1);
        i = fracEnd;
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t expStart = i + 1 + SkipSign(s.substr(i + 1));
        size_t expEnd = SkipDigits(s, expStart);
        if (expEnd == expStart) return false;
        i = expEnd;
    }
    return i == s.size();
}

// strtod and strtof read the process locale's decimal point; hand them the text in that form so
// that "1.5" means one and a half whatever the locale is.
std::string ForLocale(std::string_view s) {
    const char* point = std::localeconv()->decimal_point;
    std::string result;
    for (char c : s) {
        if (c == '.' && point != nullptr && *point != '\0')
            result += point;
        else
            result += c;
    }
    return result;
}

}  // namespace

namespace Text {

std::optional<int64_t> ParseInt64(const std::string& text) {
    std::string_view s = Strip(text);
    if (!IsInteger(s)) return std::nullopt;
    std::string digits(s);
    errno = 0;
    char* end = nullptr;
    long long value = std::strtoll(digits.c_str(), &end, 10);
    if (errno == ERANGE || end != digits.c_str() + digits.size()) return std::nullopt;
    return static_cast<int64_t>(value);
}

std::optional<int32_t> ParseInt(const std::string& text) {
    std::optional<int64_t> wide = ParseInt64(text);
    if (!wide || *wide < INT32_MIN || *wide > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(*wide);
}

std::optional<double> ParseDouble(const std::string& text) {
    std::string_view s = Strip(text);
    if (!IsDecimal(s)) return std::nullopt;
    std::string local = ForLocale(s);
    errno = 0;
    char* end = nullptr;
    double value = std::strtod(local.c_str(), &end);
    if (end != local.c_str() + local.size() || !std::isfinite(value)) return std::nullopt;
    return value;  // an underflow to a tiny or zero value is still a number
}

std::optional<float> ParseFloat(const std::string& text) {
    std::string_view s = Strip(text);
    if (!IsDecimal(s)) return std::nullopt;
    std::string local = ForLocale(s);
    errno = 0;
    char* end = nullptr;
    float value = std::strtof(local.c_str(), &end);
    if (end != local.c_str() + local.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace Text
