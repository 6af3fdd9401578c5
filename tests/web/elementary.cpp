// Prints the bits of the float elementary functions the game calls over a fixed spread of
// arguments: the angles, ratios and distances of a level. Built natively and with Emscripten by
// elementary.test.js, both with the game's own definitions (src/platform/math/FloatMath.cpp):
// the two outputs must be the same, so that a session played in a browser replays natively.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {
uint64_t g_state = 0x9E3779B97F4A7C15ull;
uint64_t Next() {
    g_state ^= g_state << 13;
    g_state ^= g_state >> 7;
    g_state ^= g_state << 17;
    return g_state;
}
// A NaN's sign and payload differ between the libraries and mean nothing to the game.
uint32_t Bits(float f) {
    if (std::isnan(f)) return 0x7fc00000u;
    uint32_t b;
    std::memcpy(&b, &f, 4);
    return b;
}
// From -range to range in steps of a thousandth of it, and now and then any float at all.
float Argument(float range) {
    if (Next() % 64 == 0) {
        uint32_t bits = static_cast<uint32_t>(Next());
        float f;
        std::memcpy(&f, &bits, 4);
        return f;
    }
    return static_cast<float>((static_cast<double>(Next() % 2000001) / 1000000.0 - 1.0) * range);
}
}  // namespace

int main() {
    const char* names[] = {"sin",   "cos",   "tan", "asin", "acos", "atan",
                           "atan2", "hypot", "exp", "exp2", "log",  "pow"};
    for (int f = 0; f < 12; ++f) {
        for (int i = 0; i < 40000; ++i) {
            float x = Argument(f == 3 || f == 4 ? 1.0f : 400.0f), y = Argument(400.0f);
            float r = 0;
            switch (f) {
                case 0:
                    r = std::sin(x);
                    break;
                case 1:
                    r = std::cos(x);
                    break;
                case 2:
                    r = std::tan(x);
                    break;
                case 3:
                    r = std::asin(x);
                    break;
                case 4:
                    r = std::acos(x);
                    break;
                case 5:
                    r = std::atan(x);
                    break;
                case 6:
                    r = std::atan2(x, y);
                    break;
                case 7:
                    r = std::hypot(x, y);
                    break;
                case 8:
                    r = std::exp(x / 8);
                    break;
                case 9:
                    r = std::exp2(x / 8);
                    break;
                case 10:
                    r = std::log(std::fabs(x));
                    break;
                case 11:
                    r = std::pow(std::fabs(x), y / 100);
                    break;
            }
            std::printf("%s %08x %08x %08x\n", names[f], Bits(x), Bits(y), Bits(r));
        }
    }
    return 0;
}
