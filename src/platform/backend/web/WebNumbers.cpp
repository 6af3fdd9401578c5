// strtod and strtof for the web build, in place of libc's: its reader works in 128-bit long
// double, which wasm has only in software (some 7 KB of gzip). Same grammar as C: leading space,
// a sign, decimal or hexadecimal digits with an optional exponent, "inf", "infinity", "nan" and
// "nan(...)"; the value is rounded correctly, by the browser's own number reader for decimals.
#include <emscripten/emscripten.h>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>

namespace {
// clang-format off
// The nearest double (single: the nearest float) to a decimal without its sign; exact integer
// arithmetic settles a float that falls on a midpoint between two floats as a double.
EM_JS(double, sabre_js_decimal, (const char* text, int length, int single), {
    var s = UTF8ToString(text, length), d = Number(s);
    if (!single) return d;
    var f = Math.fround(d), top = Math.pow(2, 128);
    if (f == d || d != d) return f;
    var lo, hi;
    if (f == Infinity) {
        lo = 3.4028234663852886e38;
        hi = top;
    } else {
        var b = new Float32Array(1), w = new Int32Array(b.buffer);
        b[0] = f;
        w[0] += f < d ? 1 : -1;
        var g = b[0] == Infinity ? top : b[0];
        lo = Math.min(f, g);
        hi = Math.max(f, g);
    }
    var mid = (lo + hi) / 2;
    if (d != mid) return f;
    var e = s.search(/[eE]/), mant = e < 0 ? s : s.substring(0, e);
    var exp = e < 0 ? 0 : parseInt(s.substring(e + 1), 10), dot = mant.indexOf(".");
    if (dot >= 0) exp -= mant.length - dot - 1;
    var lhs = BigInt(mant.replace(".", "")), m = mid, k = 0;
    while (m != Math.floor(m)) { m *= 2; k++; }
    var rhs = BigInt(m), ten = BigInt(10);
    if (exp >= 0) lhs *= ten ** BigInt(exp); else rhs *= ten ** BigInt(-exp);
    lhs *= BigInt(2) ** BigInt(k);
    if (lhs == rhs) return f;
    if (lhs < rhs) return lo;
    return hi == top ? Infinity : hi;
});

// The nearest double (single: float) to the whole number `digits` (hexadecimal) times 2^exp.
EM_JS(double, sabre_js_binary, (const char* digits, int length, int exp, int single), {
    var h = BigInt("0x" + UTF8ToString(digits, length));
    if (h == BigInt(0)) return 0;
    var bits = h.toString(2).length, top = bits - 1 + exp;
    var precision = single ? 24 : 53, minExp = single ? -126 : -1022, maxExp = single ? 127 : 1023;
    if (top > maxExp) return Infinity;
    var keep = Math.min(precision, top - minExp + precision);
    if (keep < 0) return 0;
    var drop = bits - keep, m = h;
    if (drop > 0) {
        var unit = BigInt(1) << BigInt(drop), rest = h % unit, half = unit >> BigInt(1);
        m = h >> BigInt(drop);
        if (rest > half || (rest == half && (m & BigInt(1)) == BigInt(1))) m += BigInt(1);
        exp += drop;
    } else {
        m = h << BigInt(-drop);
        exp += drop;
    }
    var v = Number(m), half1 = Math.floor(exp / 2);
    v = v * Math.pow(2, half1) * Math.pow(2, exp - half1);
    return v > (single ? 3.4028234663852886e38 : Number.MAX_VALUE) ? Infinity : v;
});
// clang-format on

bool Space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool Digit(char c) { return c >= '0' && c <= '9'; }
int Hex(char c) {
    if (Digit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; }
bool Word(const char* at, const char* word) {
    for (; *word; ++at, ++word)
        if (Lower(*at) != *word) return false;
    return true;
}

// An exponent: [eE] or [pP], a sign, digits. Returns where it ends, or `at` when there is none.
const char* Exponent(const char* at, char letter, long& value) {
    value = 0;
    if (Lower(*at) != letter) return at;
    const char* p = at + 1;
    bool negative = *p == '-';
    if (*p == '+' || *p == '-') ++p;
    if (!Digit(*p)) return at;
    for (; Digit(*p); ++p)
        if (value < 100000000) value = value * 10 + (*p - '0');
    if (negative) value = -value;
    return p;
}

double Read(const char* text, char** end, bool single) {
    const char* p = text;
    while (Space(*p)) ++p;
    bool negative = *p == '-';
    if (*p == '+' || *p == '-') ++p;
    double value = 0;
    bool nonzero = false;
    const char* stop = text;  // no number: nothing read
    if (Word(p, "inf")) {
        stop = p + (Word(p, "infinity") ? 8 : 3);
        value = INFINITY;
    } else if (Word(p, "nan")) {
        stop = p + 3;
        const char* q = stop;
        if (*q == '(') {
            for (++q; Digit(*q) || (Lower(*q) >= 'a' && Lower(*q) <= 'z') || *q == '_';) ++q;
            if (*q == ')') stop = q + 1;
        }
        value = NAN;
    } else if (p[0] == '0' && Lower(p[1]) == 'x' &&
               (Hex(p[2]) >= 0 || (p[2] == '.' && Hex(p[3]) >= 0))) {
        // Hexadecimal: the significant digits (at most some 300) and the binary exponent.
        char digits[320];
        int count = 0;
        long exp = 0;
        bool sticky = false;
        const char* q = p + 2;
        for (bool point = false;; ++q) {
            if (*q == '.' && !point) {
                point = true;
                continue;
            }
            int h = Hex(*q);
            if (h < 0) break;
            if (count == 0 && h == 0) {
                if (point) exp -= 4;
                continue;
            }
            nonzero = true;
            if (count < 300) {
                digits[count++] = *q;
                if (point) exp -= 4;
            } else {
                sticky = sticky || h != 0;
                if (!point) exp += 4;
            }
        }
        long e = 0;
        q = Exponent(q, 'p', e);
        stop = q;
        if (sticky) digits[count++] = '1', exp -= 4;  // below every kept bit: only breaks ties
        if (count == 0) digits[count++] = '0';
        long total = exp + e;
        if (total > 100000) total = 100000;
        if (total < -100000) total = -100000;
        value = sabre_js_binary(digits, count, int(total), single);
    } else if (Digit(*p) || (*p == '.' && Digit(p[1]))) {
        const char* q = p;
        for (; Digit(*q); ++q) nonzero = nonzero || *q != '0';
        if (*q == '.')
            for (++q; Digit(*q); ++q) nonzero = nonzero || *q != '0';
        long e = 0;
        q = Exponent(q, 'e', e);
        stop = q;
        value = sabre_js_decimal(p, int(q - p), single);
    }
    if (end) *end = const_cast<char*>(stop);
    if (stop == text) return 0;
    // Out of range: a number that became infinite, or smaller than the least normal one. As
    // libc's, a NaN has no sign.
    double least = single ? double(FLT_MIN) : DBL_MIN;
    if (nonzero && (std::isinf(value) || std::fabs(value) < least)) errno = ERANGE;
    return negative && !std::isnan(value) ? -value : value;
}
}  // namespace

extern "C" double strtod(const char* text, char** end) { return Read(text, end, false); }
extern "C" float strtof(const char* text, char** end) {
    return static_cast<float>(Read(text, end, true));
}
// Only so that libc++'s string functions link without libc's reader: the game reads no long
// doubles, and the web build keeps no caller of this (it reads to double precision only).
extern "C" long double strtold(const char* text, char** end) { return Read(text, end, false); }
