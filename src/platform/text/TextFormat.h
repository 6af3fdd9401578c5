#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <type_traits>

// Number and placeholder formatting. Everything is culture-invariant unless a culture is named,
// and never depends on the process locale.
namespace Text {

// One argument of Format, already turned into text.
class Arg {
public:
    Arg(const std::string& text) : text_(text) {}
    Arg(const char* text) : text_(text ? text : "") {}
    Arg(bool value) : text_(value ? "true" : "false") {}
    Arg(float value);
    Arg(double value);
    template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
    Arg(T value) : text_(std::to_string(value)) {}

    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// Replaces "{0}", "{1}", ... by the arguments; a placeholder without an argument stays as it is.
std::string FormatArgs(const std::string& pattern, std::initializer_list<Arg> args);

template <class... Args>
std::string Format(const std::string& pattern, const Args&... args) {
    return FormatArgs(pattern, {Arg(args)...});
}

// Whole number grouped by thousands in the culture's way ("N0"): "1,234,567" for "en-US" and
// the invariant culture "", "1 234 567" with U+00A0 no-break spaces for "ru-RU".
std::string N0(int64_t value, const std::string& culture);
// The thousands separator of a culture, as UTF-8.
std::string GroupSeparator(const std::string& culture);

// At least `width` digits, filled with leading zeros ("D3"): D(7, 3) is "007", D(-7, 3) "-007".
std::string D(int64_t value, int width);

// Fixed decimals ("F2"): F(1.5, 2) is "1.50".
std::string F(double value, int decimals);

// printf's "%.*g" with the precision clamped to 1..17, rounded exactly as C rounds (half to
// even), never in the locale's way: G(0.1, 17) is "0.10000000000000001", G(1e20, 3) "1e+20".
// Infinities and NaN are written as F writes them.
std::string G(double value, int precision);

// Shortest text that reads back as the same number: 0.1f gives "0.1", 3.0f gives "3".
std::string ToString(float value);
std::string ToString(double value);

}  // namespace Text
