/*
 * Defines a four-float colour and a gradient built from colour and alpha keys. Components are not
 * clamped, so sums and products may leave 0 to 1.
 */
#pragma once
#include <vector>

struct Color {
    // The default is opaque black, not transparent.
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
    // From 0xRRGGBB.
    static constexpr Color Hex(unsigned rgb, float alpha = 1.0f) {
        // Bits above the lowest 24 are ignored, so alpha comes only from the parameter: 0xFF8000
        // gives 1, 128/255 (about 0.502) and 0.
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f,
                alpha};
    }
    static Color Lerp(Color a, Color b, float t);
    static Color HSVToRGB(float h, float s, float v);

    // Alpha is scaled too; use WithAlpha afterwards to keep a chosen opacity.
    constexpr Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    // Compares the floats exactly, with no tolerance for rounding.
    constexpr bool operator==(const Color&) const = default;
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

// A colour ramp: colour keys and alpha keys, evaluated with linear blending between keys.
struct Gradient {
    struct ColorKey {
        Color color;
        float time;
    };
    struct AlphaKey {
        float alpha;
        float time;
    };
    // Both lists must be in ascending order of time, as Evaluate takes the first key at or after
    // t.
    std::vector<ColorKey> colorKeys;
    std::vector<AlphaKey> alphaKeys;

    Gradient() = default;
    Gradient(std::vector<ColorKey> colors, std::vector<AlphaKey> alphas = {})
        : colorKeys(std::move(colors)), alphaKeys(std::move(alphas)) {}
    // Clamps t to 0 to 1 first, so keys outside that range act only as ends to blend towards.
    Color Evaluate(float t) const;
};
