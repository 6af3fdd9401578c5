#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Mathf.h"
#include "platform/math/Vector.h"

// Flat pictures for UI images (an Image's `sprite`, such as "panel" or "coin"), each described
// by the code that paints it: shapes given as signed distances over the picture's square (-1..1
// on both axes, y up), laid one colour over another on a canvas. The windowed renderer paints a
// picture into its sprite atlas when first shown; headless builds never paint them. The engine
// describes the plain shapes its own overlays use; the game adds its icons (Pictures::Add).
//
//   {"coin", 0, [](PictureCanvas& p) {
//        p.Layer(gold, [](Vector2 q) { return PictureShapes::Circle(q, {0, 0}, 0.9f); });
//    }}
class PictureCanvas {
public:
    static constexpr int kSize = 128;  // pixels a side

    virtual ~PictureCanvas() = default;
    // Paints the shape `sdf` over what is there, anti-aliased over about a pixel. `sdf` must be
    // a distance (changing no faster than the point moves): the painter may fill or skip whole
    // blocks of pixels by one value. Shapes whose values change faster go through Region.
    template <typename F>
    void Layer(Color c, const F& sdf) {
        Paint(c, Call<F>, &sdf, true);
    }
    // The same for any function that is negative inside, each pixel on its own.
    template <typename F>
    void Region(Color c, const F& sdf) {
        Paint(c, Call<F>, &sdf, false);
    }
    // Multiplies alpha by a function of position (soft shapes).
    template <typename F>
    void Shade(const F& alpha) {
        Fade(Call<F>, &alpha);
    }

protected:
    // The pixel loops are written once, with the shape called through a pointer: a loop per
    // shape cost some 20 KB of the web build's code.
    using Field = float (*)(Vector2, const void*);
    virtual void Paint(Color c, Field sdf, const void* f, bool isDistance) = 0;
    virtual void Fade(Field alpha, const void* f) = 0;

private:
    template <typename F>
    static float Call(Vector2 p, const void* f) {
        return (*static_cast<const F*>(f))(p);
    }
};

struct PictureDescription {
    const char* id;
    float border;  // nine-slice border in pixels of the picture; 0 = stretched
    void (*draw)(PictureCanvas&);
};

namespace Pictures {
// The engine's pictures, then the game's in the order added.
const std::vector<PictureDescription>& All();
// Adds pictures after those known; one with a known id replaces it in its place.
void Add(std::initializer_list<PictureDescription> pictures);
void Add(const PictureDescription* pictures, size_t count);
// Changes whenever Add changes the list, so that a renderer built before knows to look again.
int Revision();
const PictureDescription* Find(const std::string& id);
// The picture a "$" in any text is drawn as, in the room of the glyph: the game's currency sign.
// Empty (the default) draws the glyph.
void SetCurrencySign(const std::string& id);
const std::string& CurrencySign();
}  // namespace Pictures

// Signed distances in picture units, for the descriptions. They run for every pixel of a
// picture, so they stay inline.
namespace PictureShapes {
using V = Vector2;
inline float Len(V v) { return std::sqrt(v.x * v.x + v.y * v.y); }
inline float Dot(V a, V b) { return a.x * b.x + a.y * b.y; }
// A length in pixels of the picture as picture units.
inline float Pixels(float px) { return px / PictureCanvas::kSize * 2; }

inline float Circle(V p, V c, float r) { return Len(p - c) - r; }
inline float Box(V p, V c, V half) {
    V q{std::fabs(p.x - c.x) - half.x, std::fabs(p.y - c.y) - half.y};
    V m{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return Len(m) + std::min(std::max(q.x, q.y), 0.0f);
}
inline float RoundBox(V p, V c, V half, float r) { return Box(p, c, {half.x - r, half.y - r}) - r; }
inline float Segment(V p, V a, V b, float r) {
    V pa = p - a, ba = b - a;
    float h = Mathf::Clamp01(Dot(pa, ba) / Dot(ba, ba));
    return Len(pa - ba * h) - r;
}
// The corners come as a list in place, never a new vector.
inline float Polygon(V p, const V* v, size_t n) {
    float d = Dot(p - v[0], p - v[0]);
    float s = 1;
    for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        V e = v[j] - v[i], w = p - v[i];
        V b = w - e * Mathf::Clamp01(Dot(w, e) / Dot(e, e));
        d = std::min(d, Dot(b, b));
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}
inline float Polygon(V p, std::initializer_list<V> v) { return Polygon(p, v.begin(), v.size()); }
inline float Polygon(V p, const std::vector<V>& v) { return Polygon(p, v.data(), v.size()); }
std::vector<V> StarPoints(V c, float outer, float inner, int points, float turn = 0);
inline float Sub(float a, float b) { return std::max(a, -b); }
inline float Ring(V p, V c, float r, float w) { return std::fabs(Len(p - c) - r) - w; }
// A ring limited to angles [from, to] (radians, counter-clockwise from +x), round ends.
inline float Arc(V p, V c, float r, float w, float from, float to) {
    float a = std::atan2(p.y - c.y, p.x - c.x);
    if (a < from) a += 2 * Mathf::PI;
    if (a >= from && a <= to) return Ring(p, c, r, w);
    V e0{c.x + std::cos(from) * r, c.y + std::sin(from) * r};
    V e1{c.x + std::cos(to) * r, c.y + std::sin(to) * r};
    return std::min(Len(p - e0), Len(p - e1)) - w;
}
}  // namespace PictureShapes
