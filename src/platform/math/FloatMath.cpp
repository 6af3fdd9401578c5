// The float elementary functions the game calls, with the same bits in every build. The desktop's
// C library and the web build's differ in the last bit of sinf, cosf, tanf, asinf, acosf,
// atan2f and hypotf for about one argument in a hundred (their expf, exp2f, logf and powf are
// the same code), and a session recorded in a browser must replay natively as it was played.
// These replace both libraries' own: each is the double function rounded to float. Both
// libraries' doubles are within an ulp of the exact value, so the rounded results differ only
// when the exact value lies within about 2^-29 of the midpoint between two floats; hypotf needs
// no library at all (the squares are exact in double and the square root is exactly rounded).
// Built without builtins, so that the compiler does not turn the double calls back into these.
#include <math.h>

extern "C" {
float sinf(float x) { return static_cast<float>(sin(static_cast<double>(x))); }
float cosf(float x) { return static_cast<float>(cos(static_cast<double>(x))); }
void sincosf(float x, float* s, float* c) {
    *s = static_cast<float>(sin(static_cast<double>(x)));
    *c = static_cast<float>(cos(static_cast<double>(x)));
}
float tanf(float x) { return static_cast<float>(tan(static_cast<double>(x))); }
float asinf(float x) { return static_cast<float>(asin(static_cast<double>(x))); }
float acosf(float x) { return static_cast<float>(acos(static_cast<double>(x))); }
float atanf(float x) { return static_cast<float>(atan(static_cast<double>(x))); }
float atan2f(float y, float x) {
    return static_cast<float>(atan2(static_cast<double>(y), static_cast<double>(x)));
}
float hypotf(float x, float y) {
    if (isinf(x) || isinf(y)) return INFINITY;  // even with the other a NaN
    double dx = x, dy = y;
    return static_cast<float>(sqrt(dx * dx + dy * dy));
}
}
