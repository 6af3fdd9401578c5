/*
 * Blends colours, converts hue, saturation and value to RGB, and evaluates gradients.
 * Gradient::Evaluate runs the colour keys and the alpha keys separately through Sample, so the two
 * lists may differ in length and times.
 */
#include "platform/math/Color.h"

#include <cmath>

#include "platform/math/Mathf.h"

Color Color::Lerp(Color a, Color b, float t) {
    t = Mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Color Color::HSVToRGB(float h, float s, float v) {
    h = Mathf::Repeat(h, 1.0f) * 6.0f;
    // Repeat can return exactly 1 after rounding, which makes h 6; the remainder brings that back
    // to sector 0. A hue of 0.5 with s and v at 1 lands in sector 3 with f = 0, giving (0, 1, 1).
    int i = static_cast<int>(std::floor(h)) % 6;
    float f = h - std::floor(h);
    float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
        case 0:
            return {v, t, p};
        case 1:
            return {q, v, p};
        case 2:
            return {p, v, t};
        case 3:
            return {p, q, v};
        case 4:
            return {t, p, v};
        default:
            return {v, p, q};
    }
}

namespace {
// Needs at least one key and ascending times; it does not sort. Outside the keys the nearest end
// value holds. With keys at 0.2 and 0.6, t = 0.3 gives k = 0.25. Two keys at one time make a hard
// step, the first applying at that exact time.
template <typename Key, typename Get>
auto Sample(const std::vector<Key>& keys, float t, Get get) -> decltype(get(keys[0])) {
    if (keys.front().time >= t) return get(keys.front());
    for (size_t i = 1; i < keys.size(); ++i) {
        if (keys[i].time >= t) {
            float span = keys[i].time - keys[i - 1].time;
            float k = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
            return get(keys[i - 1]) + (get(keys[i]) - get(keys[i - 1])) * k;
        }
    }
    return get(keys.back());
}
}  // namespace

Color Gradient::Evaluate(float t) const {
    t = Mathf::Clamp01(t);
    // Without colour keys the result is white, and without alpha keys it is opaque.
    Color c = Color::white();
    if (!colorKeys.empty()) {
        auto rgb = [](const ColorKey& k) { return Vector3{k.color.r, k.color.g, k.color.b}; };
        Vector3 v = Sample(colorKeys, t, rgb);
        c = {v.x, v.y, v.z, 1.0f};
    }
    if (!alphaKeys.empty()) c.a = Sample(alphaKeys, t, [](const AlphaKey& k) { return k.alpha; });
    return c;
}
