/*
 * Splits, joins, trims, searches, lower-cases and escapes UTF-8 text held in byte strings, keeping
 * no state between calls. Trimming finds the two ends of the kept text and copies what lies
 * between. Lower-casing decodes one character, maps its code point and encodes it again. Escape
 * and Utf8Length check byte sequences themselves, without going through Decode.
 */
#include "platform/text/TextUtil.h"

#include <cstddef>
#include <cstdint>

namespace {

bool IsAsciiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
const char kNoBreakSpace[] = "\xC2\xA0";

// Returns text.size() when everything is blank. compare stops at the end of the text, so a lone
// last byte 0xC2 does not match and is kept.
size_t FirstKept(const std::string& text) {
    size_t at = 0;
    while (at < text.size()) {
        if (IsAsciiSpace(text[at]))
            at += 1;
        else if (text.compare(at, 2, kNoBreakSpace) == 0)
            at += 2;
        else
            break;
    }
    return at;
}

// Scans backwards but never past `begin`, so blank text, where `begin` is already the size, gives
// an empty range.
size_t EndOfKept(const std::string& text, size_t begin) {
    size_t end = text.size();
    while (end > begin) {
        if (IsAsciiSpace(text[end - 1]))
            end -= 1;
        else if (end - begin >= 2 && text.compare(end - 2, 2, kNoBreakSpace) == 0)
            end -= 2;
        else
            break;
    }
    return end;
}

// Simple lower-case mapping of the scripts our languages use.
uint32_t LowerCodePoint(uint32_t c) {
    // In the paired ranges below, capital and small letter are neighbours, and the range decides
    // which parity is the capital: 0x100 becomes 0x101, but 0x139 becomes 0x13A.
    bool even = (c & 1) == 0;
    if (c >= 'A' && c <= 'Z') return c + 32;
    // 0xD7 is the multiplication sign, which sits among the capitals and has no lower case.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    // Must come before the range that contains it, which would turn 0x130 into 0x131.
    if (c == 0x130) return 'i';
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return even ? c + 1 : c;
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return even ? c : c + 1;
    // The small form lies back in Latin-1, so no neighbour rule fits.
    if (c == 0x178) return 0xFF;
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;
    if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) || (c >= 0x4D0 && c <= 0x4FF))
        return even ? c + 1 : c;
    if (c == 0x4C0) return 0x4CF;
    if (c >= 0x4C1 && c <= 0x4CE) return even ? c : c + 1;
    return c;
}

// Decodes one well-formed UTF-8 sequence at `at`; returns its length, or 0 when malformed.
size_t Decode(const std::string& text, size_t at, uint32_t* codePoint) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at);
    // The count of leading one bits gives the length. A continuation byte, 10xxxxxx, matches none
    // of these and counts as malformed.
    size_t length = lead < 0x80           ? 1
                    : (lead >> 5) == 0x6  ? 2
                    : (lead >> 4) == 0xE  ? 3
                    : (lead >> 3) == 0x1E ? 4
                                          : 0;
    if (length == 0 || at + length > text.size()) return 0;
    // Drops the length bits of the lead byte: the mask is 0x1F for two bytes, 0x0F for three and
    // 0x07 for four.
    uint32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        c = (c << 6) | (byte(at + i) & 0x3F);
    }
    // Indexed by length: the smallest code point that needs that many bytes. C0 80 decodes to 0,
    // below 0x80, and is refused as overlong.
    static const uint32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < minimum[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    *codePoint = c;
    return length;
}

// Does not check its input, so it relies on code points that Decode accepted. 0x416 gives D0 96:
// 0xC0 | 0x10, then 0x80 | 0x16.
void Encode(uint32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

namespace Text {

std::vector<std::string> Split(const std::string& text, const std::string& separator,
                               bool removeEmpty) {
    std::vector<std::string> parts;
    if (separator.empty()) {
        if (!(removeEmpty && text.empty())) parts.push_back(text);
        return parts;
    }
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        std::string part =
            text.substr(start, at == std::string::npos ? std::string::npos : at - start);
        if (!(removeEmpty && part.empty())) parts.push_back(std::move(part));
        // The piece after the last separator is added before leaving, so "a," gives "a" and "".
        if (at == std::string::npos) break;
        start = at + separator.size();
    }
    return parts;
}

std::vector<std::string> Split(const std::string& text, char separator, bool removeEmpty) {
    return Split(text, std::string(1, separator), removeEmpty);
}

std::string Join(const std::vector<std::string>& parts, const std::string& separator) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += separator;
        out += parts[i];
    }
    return out;
}

std::string Trim(const std::string& text) {
    size_t begin = FirstKept(text);
    return text.substr(begin, EndOfKept(text, begin) - begin);
}

std::string TrimStart(const std::string& text) { return text.substr(FirstKept(text)); }

std::string TrimEnd(const std::string& text) { return text.substr(0, EndOfKept(text, 0)); }

std::string Replace(const std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return text;
    std::string out;
    size_t start = 0;
    // The search resumes behind the match in the source text, so matches never overlap: "aaa" with
    // "aa" replaced by "b" gives "ba".
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, start)) {
        out.append(text, start, at - start);
        out += to;
        start = at + from.size();
    }
    out.append(text, start);
    return out;
}

std::string ToLower(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    size_t at = 0;
    while (at < text.size()) {
        uint32_t c = 0;
        size_t length = Decode(text, at, &c);
        // Only one byte is copied before decoding again, so a damaged sequence does not swallow
        // the good character behind it.
        if (length == 0) {
            out += text[at++];
            continue;
        }
        // The length can change: U+0130 takes two bytes and its "i" one, so `at` moves by the
        // length read, not by the length written.
        Encode(LowerCodePoint(c), out);
        at += length;
    }
    return out;
}

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

bool EndsWith(const std::string& text, const std::string& suffix) {
    // The size check guards the subtraction, which would wrap around for a suffix longer than the
    // text.
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool Contains(const std::string& text, const std::string& fragment) {
    return text.find(fragment) != std::string::npos;
}

}  // namespace Text

namespace Text {

std::string Escape(const std::string& text, size_t maxBytes) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    size_t i = 0;
    // The limit counts bytes of input and is tested only between characters. A sequence begun
    // below it is kept whole, and the output can grow longer, as one escaped byte takes four
    // characters.
    while (i < text.size() && i < maxBytes) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        size_t length = c < 0x80             ? 1
                        : (c & 0xE0) == 0xC0 ? 2
                        : (c & 0xF0) == 0xE0 ? 3
                        : (c & 0xF8) == 0xF0 ? 4
                                             : 0;
        bool valid = length > 0 && i + length <= text.size();
        for (size_t k = 1; valid && k < length; ++k)
            valid = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        // No overlong forms, and no C1 controls (U+0080..U+009F), which terminals obey too.
        if (valid && length == 2)
            valid = c > 0xC2 || (c == 0xC2 && static_cast<unsigned char>(text[i + 1]) >= 0xA0);
        if (valid && length > 1) {
            out.append(text, i, length);
            i += length;
        } else if (valid && c >= 0x20 && c != 0x7F && c != '\\') {
            out += static_cast<char>(c);
            ++i;
        } else if (c == '\\') {
            out += "\\\\";
            ++i;
        } else {
            // Escapes a single byte and goes on with the next, so each byte of a broken sequence
            // is judged anew. Byte 0x1B comes out as \x1B.
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
            ++i;
        }
    }
    // The loop stops short of the end only at the limit, so text that fits exactly gets no dots.
    if (i < text.size()) out += "...";
    return out;
}

// Reads text[i] unchecked, so `i` must be below text.size().
size_t Utf8Length(std::string_view text, size_t i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char c = byte(i);
    if (c < 0x80) return 1;
    size_t length;
    unsigned min;
    unsigned code;
    if ((c & 0xE0) == 0xC0) {
        length = 2, min = 0x80, code = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        length = 3, min = 0x800, code = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        length = 4, min = 0x10000, code = c & 0x07;
    } else {
        return 0;
    }
    if (i + length > text.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    // The bit patterns alone let bad values through: E0 80 80 yields 0, below the minimum 0x800,
    // and ED A0 80 yields the surrogate 0xD800.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

}  // namespace Text
