/*
 * Formats numbers and fills placeholders without printf. F, G and ToString share one path: Exact
 * expands the double into all its decimal digits, Round cuts them to the wanted count, and Fixed
 * lays them out. Rounding starts from the exact value and happens once, so no error builds up.
 * ToString repeats the rounding with growing precision until the text parses back to the same
 * number.
 */
#include "platform/text/TextFormat.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/text/TextParse.h"

namespace {

const char* const kNoBreakSpace = "\xC2\xA0";

// A finite double's exact decimal digits: |value| = 0.DIGITS x 10^point, no leading or trailing
// zeros (none for zero). Written out here rather than by printf, whose reader of long doubles
// costs the web build some 3 KB of gzip.
struct Decimal {
    std::string digits;
    int point = 0;
    // Positions outside the stored digits read as '0', which lets Fixed pad on both sides without
    // bounds checks.
    char at(int i) const { return i >= 0 && i < int(digits.size()) ? digits[size_t(i)] : '0'; }
};

Decimal Exact(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    uint64_t mantissa = bits & ((uint64_t(1) << 52) - 1);
    int exponent = int(bits >> 52 & 0x7FF);
    // Normal numbers have an implied top bit; subnormals lack it and use the same scale as
    // exponent 1.
    if (exponent)
        mantissa |= uint64_t(1) << 52;
    else
        exponent = 1;
    exponent -= 1075;  // |value| = mantissa x 2^exponent
    Decimal d;
    // Zero must leave here: the trimming loops below rely on a non-zero digit to stop at.
    if (mantissa == 0) return d;
    constexpr uint32_t kBase = 1000000000;
    // Base 10^9 limbs, lowest first. The mantissa is below 2^53, about 9.007 x 10^15, so two are
    // enough.
    std::vector<uint32_t> limbs = {uint32_t(mantissa % kBase), uint32_t(mantissa / kBase)};
    auto times = [&limbs](uint32_t factor) {
        uint64_t carry = 0;
        for (uint32_t& limb : limbs) {
            carry += uint64_t(limb) * factor;
            limb = uint32_t(carry % kBase);
            carry /= kBase;
        }
        for (; carry; carry /= kBase) limbs.push_back(uint32_t(carry % kBase));
    };
    // 2^-k = 5^k / 10^k: the digits of mantissa x 5^k with the point k places to the left.
    int shift = 0;
    for (; exponent > 0; exponent -= std::min(exponent, 29))
        times(uint32_t(1) << std::min(exponent, 29));
    // 5^13 = 1220703125 is the largest power of five that fits in 32 bits, hence steps of 13.
    for (; exponent < 0; exponent += std::min(-exponent, 13)) {
        int k = std::min(-exponent, 13);
        uint32_t five = 1;
        for (int i = 0; i < k; ++i) five *= 5;
        times(five);
        shift += k;
    }
    while (limbs.back() == 0) limbs.pop_back();
    for (size_t i = limbs.size(); i-- > 0;) {
        std::string part = std::to_string(limbs[i]);
        // Limbs below the top one need their leading zeros: {5, 1} stands for 1000000005.
        if (i + 1 < limbs.size()) d.digits.append(9 - part.size(), '0');
        d.digits += part;
    }
    // For 1.5 the product has 53 digits and `shift` is 52, so the point is 1; trimming then leaves
    // "15", that is 0.15 x 10^1.
    d.point = int(d.digits.size()) - shift;
    while (d.digits.back() == '0') d.digits.pop_back();
    return d;
}

// Keeps the first `keep` digits (none or fewer when keep <= 0), rounded half to even as printf
// rounds.
void Round(Decimal& d, int keep) {
    int size = int(d.digits.size());
    if (keep >= size) return;
    // The first dropped place is a zero in front of the digits, so nothing can round up: 0.004 to
    // one decimal has keep -1.
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    char next = d.digits[size_t(keep)];
    // An exact tie goes to the even digit: 2.5 gives "2", 3.5 gives "4". Any digit after the 5
    // means more than half, since trailing zeros were trimmed.
    bool up = next > '5' ||
              (next == '5' && (size > keep + 1 || (keep > 0 && (d.at(keep - 1) - '0') % 2)));
    d.digits.resize(size_t(keep));
    if (!up) return;
    int i = keep - 1;
    while (i >= 0 && d.digits[size_t(i)] == '9') d.digits[size_t(i--)] = '0';
    if (i >= 0) {
        ++d.digits[size_t(i)];
    } else {
        // All kept digits were nines, or none were kept: 99.5 to no decimals turns "99" into "00",
        // then "100" with the point at 3.
        d.digits.insert(d.digits.begin(), '1');
        ++d.point;
    }
}

// The digits of an already rounded value with `decimals` places, as %f writes them.
std::string Fixed(const Decimal& d, int decimals) {
    std::string out;
    if (d.point <= 0) out += '0';
    for (int i = 0; i < d.point; ++i) out += d.at(i);
    if (decimals > 0) out += '.';
    for (int i = 0; i < decimals; ++i) out += d.at(d.point + i);
    return out;
}

// Call only with NaN or an infinity; any finite value would come out as an infinity.
const char* NonFinite(double value) {
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

// Negated as unsigned, because the most negative int64_t has no positive counterpart.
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
            // Nine digits at most, so `index` stays below 10^9 and cannot overflow.
            while (close < pattern.size() && close - i <= 9 && pattern[close] >= '0' &&
                   pattern[close] <= '9') {
                index = index * 10 + static_cast<size_t>(pattern[close] - '0');
                ++close;
            }
            if (close > i + 1 && close < pattern.size() && pattern[close] == '}' &&
                index < args.size()) {
                // Appended without being scanned again, so a "{1}" inside an argument stays
                // literal.
                out += (args.begin() + index)->text();
                i = close + 1;
                continue;
            }
        }
        // A '{' that starts no valid placeholder is copied alone and scanning resumes right after
        // it: "{{0}" gives "{" and the argument.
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
        // A separator goes where a multiple of three digits remains: in "1234567" before the 2
        // (six left) and the 5 (three left).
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
    int places = decimals < 0 ? 0 : decimals > 17 ? 17 : decimals;
    Decimal d = Exact(value);
    // Round counts digits from the first stored one, so the point is added: 12.345 with two places
    // keeps 2 + 2 digits.
    Round(d, d.point + places);
    // The sign comes from the input, so -0.001 with two places gives "-0.00", as printf does.
    return (std::signbit(value) ? "-" : "") + Fixed(d, places);
}

namespace {
// %.*g of a value given by its exact digits (rounded here, so taken by value) and its sign.
std::string GOf(Decimal d, bool negative, int precision) {
    int p = precision < 1 ? 1 : precision > 17 ? 17 : precision;
    Round(d, p);
    // Taken after rounding, which can raise it: 9.99 at precision 2 becomes 10 and the exponent
    // goes from 0 to 1.
    int x = d.digits.empty() ? 0 : d.point - 1;  // the exponent %e would show
    std::string out = negative ? "-" : "";
    std::string digits;
    if (x >= -4 && x < p) {
        digits = Fixed(d, p - 1 - x);
    } else {
        // Setting the point to 1 puts one digit before it, as scientific notation needs.
        digits = Fixed(Decimal{d.digits, 1}, p - 1);
    }
    // Only zeros after a point may go; without this test "100" would shrink to "1".
    if (digits.find('.') != std::string::npos) {
        while (digits.back() == '0') digits.pop_back();
        if (digits.back() == '.') digits.pop_back();
    }
    out += digits;
    if (x >= -4 && x < p) return out;
    int magnitude = x < 0 ? -x : x;
    out += x < 0 ? "e-" : "e+";
    if (magnitude < 10) out += '0';
    return out + std::to_string(magnitude);
}
}  // namespace

std::string G(double value, int precision) {
    if (!std::isfinite(value)) return NonFinite(value);
    return GOf(Exact(value), std::signbit(value), precision);
}

std::string ToString(float value) {
    if (!std::isfinite(value)) return NonFinite(value);
    // The exact digits once; each precision tried only rounds them.
    const Decimal exact = Exact(value);
    std::string text;
    // Nine significant digits identify any float, so the last round succeeds at the latest.
    for (int precision = 1; precision <= 9; ++precision) {
        text = GOf(exact, std::signbit(value), precision);
        std::optional<float> back = ParseFloat(text);
        if (back && *back == value) break;
    }
    return text;
}

std::string ToString(double value) {
    if (!std::isfinite(value)) return NonFinite(value);
    // The exact digits once; each precision tried only rounds them.
    const Decimal exact = Exact(value);
    std::string text;
    for (int precision = 1; precision <= 17; ++precision) {
        text = GOf(exact, std::signbit(value), precision);
        // Near the largest double a short form can round up past the range, such as "2e+308".
        // ParseDouble then returns nothing and the next precision is tried.
        std::optional<double> back = ParseDouble(text);
        if (back && *back == value) break;
    }
    return text;
}

}  // namespace Text
