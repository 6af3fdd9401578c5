// Reads a fixed set of number texts with strtod and strtof and prints, for each, the bits of both
// results and where each stopped. Built twice by numbers.test.js, with libc's readers and with
// the web build's (WebNumbers.cpp): the two outputs must be the same.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {
// The fixed start makes the sequence, and so the cases, the same in both builds. It must not be
// zero, as the shifts and xors would then give zero for ever.
uint64_t g_state = 0x9E3779B97F4A7C15ull;
// Xorshift generator. Each call changes the shared state, so adding, removing or moving a call
// changes the random cases after it.
uint64_t Next() {
    g_state ^= g_state << 13;
    g_state ^= g_state >> 7;
    g_state ^= g_state << 17;
    return g_state;
}
// A precision of 0 or more needs a format with a star, which takes it as an argument; otherwise
// the format is used as it stands. The longest text asked for, 160 decimals with an exponent, fits
// well within the buffer.
std::string Print(const char* format, double value, int precision = -1) {
    char buffer[512];
    if (precision < 0)
        std::snprintf(buffer, sizeof buffer, format, value);
    else
        std::snprintf(buffer, sizeof buffer, format, precision, value);
    return buffer;
}
// Copies the bit pattern; a cast would convert the number instead.
float FloatFromBits(uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

std::vector<std::string> Cases() {
    // Texts chosen for where a reader must stop, round or give up. 1e+ has no exponent digits, so
    // reading ends after the 1. The three texts starting 1.0000000596 surround 1 + 2^-24, midway
    // between 1 and the next float. The one ending in 501 must round up, but a double cannot hold
    // the excess, so reading it as a double and then narrowing would land on 1.
    std::vector<std::string> cases = {"0",
                                      "1",
                                      "-1",
                                      "+1.5",
                                      "  \t\n42",
                                      "1.",
                                      "-.5",
                                      ".5",
                                      ".",
                                      "-",
                                      "+",
                                      "",
                                      "e5",
                                      "1e",
                                      "1e+",
                                      "1e-5x",
                                      "1E+05",
                                      "00000.000001e6",
                                      "1_0",
                                      "  -0",
                                      "-0.0e-9",
                                      "0.1",
                                      "0.30000000000000004",
                                      "123456789012345678901234567890",
                                      "9007199254740993",
                                      "9007199254740993.0000000001",
                                      "1e400",
                                      "-1e400",
                                      "1e-400",
                                      "4.9e-324",
                                      "2.4703282292062327e-324",
                                      "2.4703282292062328e-324",
                                      "1.7976931348623157e308",
                                      "1.7976931348623159e308",
                                      "2.2250738585072011e-308",
                                      "3.4028235e38",
                                      "3.4028235677973366e38",
                                      "3.4028235677973367e38",
                                      "1.4e-45",
                                      "7.00649232162408535461864791644958065640130970938e-46",
                                      "1.00000005960464477539062499",
                                      "1.000000059604644775390625",
                                      "1.00000005960464477539062501",
                                      "1e1000000000",
                                      "1e-1000000000",
                                      "0e999999999999",
                                      "inf",
                                      "-INF",
                                      "infinity",
                                      "Infinityx",
                                      "infin",
                                      "nan",
                                      "NAN(abc_1)",
                                      "nan(",
                                      "nan(a b)",
                                      "0x",
                                      "0x1p3",
                                      "0X1.8P-1",
                                      "0x.8",
                                      "0x1p",
                                      "0x1p+",
                                      "-0x1.fffffffffffffp1023",
                                      "0x1.fffffffffffff8p1023",
                                      "0x1p-1074",
                                      "0x1p-1075",
                                      "0x1.8p-1075",
                                      "0x1.000001p0",
                                      "0x1.0000008p0",
                                      "0x1.00000080000000001p0",
                                      "0x1.0000018p0",
                                      "0x1.fffffffp127"};
    for (int i = 0; i < 400; ++i) {
        // The midpoint between two neighbouring floats, exactly and a hair either side: where
        // reading through a double could round the wrong way.
        uint32_t bits = uint32_t(Next() % 0x7f7fffffu) + 1;
        // bits is at least 1, so low is above zero, and adding one to the pattern gives the next
        // float up. Sum and half fit a double without rounding, so mid is the true midpoint.
        double low = FloatFromBits(bits), high = FloatFromBits(bits + 1), mid = (low + high) / 2;
        std::string exact = Print("%.*e", mid, 160);  // libc prints every digit exactly
        // Splits the digits from the exponent, so the variants below change the digits and keep
        // the scale.
        size_t e = exact.find('e');
        cases.push_back(exact);
        // The extra 1 becomes the 161st decimal, far below what a double can hold, yet it must tip
        // the float upwards.
        cases.push_back(exact.substr(0, e) + "1" + exact.substr(e));  // a hair above
        // Forty characters are one digit, the point and 38 decimals.
        cases.push_back(exact.substr(0, 40) + exact.substr(e));       // at or a little below
        // 9 to 17 significant digits: from enough to tell any two floats apart to enough for any
        // two doubles.
        cases.push_back(Print("%.*g", mid, 9 + int(Next() % 9)));
    }
    for (int i = 0; i < 3000; ++i) {
        // Up to 18 digits with an exponent from -330 to 309, so the values run from subnormal
        // results to overflow.
        uint64_t digits = Next() % 1000000000000000000ull;
        int exp = int(Next() % 640) - 330;
        cases.push_back(std::to_string(digits) + "e" + std::to_string(exp));
        double value;
        uint64_t raw = Next();
        // Any bit pattern is taken, so value can also be infinite, subnormal or not a number.
        std::memcpy(&value, &raw, 8);
        // 17 digits bring back the same double and 9 the same float, while %a writes the value
        // exactly in hexadecimal.
        cases.push_back(Print("%.17g", value));
        cases.push_back(Print("%a", value));
        cases.push_back(Print("%.9g", double(FloatFromBits(uint32_t(raw)))));
    }
    return cases;
}
}  // namespace

int main() {
    for (const std::string& text : Cases()) {
        char* end = nullptr;
        // When nothing can be read, end is set to the start of the text, so the offset is 0.
        double d = std::strtod(text.c_str(), &end);
        long dEnd = end - text.c_str();
        // end is used again here, so the first offset has to be worked out before this call.
        float f = std::strtof(text.c_str(), &end);
        long fEnd = end - text.c_str();
        // Bits are printed instead of values, since -0 equals 0 as a number and rounded decimals
        // could hide a difference in the last bit.
        uint64_t db;
        uint32_t fb;
        std::memcpy(&db, &d, 8);
        std::memcpy(&fb, &f, 4);
        // Only a NaN differs from itself. Its sign and payload may vary between readers, so each
        // is given one fixed pattern.
        if (d != d) db = 0x7ff8000000000000ull;  // any NaN
        if (f != f) fb = 0x7fc00000u;
        // The cast matches %llx where uint64_t is a different type. The text is printed as it is,
        // so the case with a line break spreads over two lines in both outputs.
        std::printf("%s -> %016llx %ld %08x %ld\n", text.c_str(), (unsigned long long)db, dEnd, fb,
                    fEnd);
    }
}
