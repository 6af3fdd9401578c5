/*
 * Makes the UI's icons and panels from mathematical shapes and packs them into one texture. Each
 * entry of a table names a picture and a function that paints it, layer over layer, into a 128 by
 * 128 cell. Build gives every entry its place and texture coordinates but paints only the white
 * one; the others are painted when Find first asks for them or when DrawPending works through the
 * list of unpainted ones. All the painting is done on the CPU, and Draw uploads a finished cell.
 * Build, Draw, DrawPending and Find therefore belong on the thread that holds the GL context.
 */
#include "platform/backend/gl/SpriteAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <span>

#include "platform/log/Log.h"
#include "platform/math/Mathf.h"

namespace {
// The gutter surrounds each picture on all sides, so cells repeat every 132 pixels, which puts
// seven in a row of 1024.
constexpr int kCell = 128, kGutter = 2, kStride = kCell + 2 * kGutter;
constexpr int kAtlasWidth = 1024;

using V = Vector2;
float Len(V v) { return std::sqrt(v.x * v.x + v.y * v.y); }
float Dot(V a, V b) { return a.x * b.x + a.y * b.y; }

// Signed distances in sprite units: the sprite spans -1..1 on both axes, y up.
float Circle(V p, V c, float r) { return Len(p - c) - r; }
// Outside, the result is the length of the overshoot; inside, it is the negative distance to the
// nearest side. For a half size of 1 by 1, the point (2, 0) gives 1 and the centre gives -1.
float Box(V p, V c, V half) {
    V q{std::fabs(p.x - c.x) - half.x, std::fabs(p.y - c.y) - half.y};
    V m{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return Len(m) + std::min(std::max(q.x, q.y), 0.0f);
}
// Shrinks the box by the radius and grows it back, which rounds the corners without changing the
// outer size. The radius must not exceed either half size.
float RoundBox(V p, V c, V half, float r) { return Box(p, c, {half.x - r, half.y - r}) - r; }
// A line with round ends and half-width r. The two ends must differ, or the projection divides by
// zero.
float Segment(V p, V a, V b, float r) {
    V pa = p - a, ba = b - a;
    float h = Mathf::Clamp01(Dot(pa, ba) / Dot(ba, ba));
    return Len(pa - ba * h) - r;
}
// Runs for every pixel of a picture: the corners come as a list in place, never a new vector.
float Polygon(V p, const V* v, size_t n) {
    float d = Dot(p - v[0], p - v[0]);
    float s = 1;
    // Walks every edge, including the closing one from the last corner to the first. It keeps the
    // smallest squared distance and flips the sign at each edge that a ray from the point crosses,
    // so an odd number of crossings means inside. Either winding works and the outline may be
    // concave, but neighbouring corners must differ, or an edge of length zero divides by zero.
    for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        V e = v[j] - v[i], w = p - v[i];
        V b = w - e * Mathf::Clamp01(Dot(w, e) / Dot(e, e));
        d = std::min(d, Dot(b, b));
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}
float Polygon(V p, std::initializer_list<V> v) { return Polygon(p, v.begin(), v.size()); }
float Polygon(V p, const std::vector<V>& v) { return Polygon(p, v.data(), v.size()); }
// Corners alternate between the two radii, starting with an outer one straight up and going
// counter-clockwise: five points give ten corners, 36 degrees apart.
std::vector<V> StarPoints(V c, float outer, float inner, int points, float turn = 0) {
    std::vector<V> v;
    for (int i = 0; i < points * 2; ++i) {
        float a = turn + Mathf::PI * 0.5f + i * Mathf::PI / points;
        float r = i % 2 ? inner : outer;
        v.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    return v;
}
// Cuts shape b out of shape a: a point is inside only when it is in a and not in b.
float Sub(float a, float b) { return std::max(a, -b); }
// w is half the thickness: radius 0.85 with w 0.12 covers 0.73 to 0.97 from the centre.
float Ring(V p, V c, float r, float w) { return std::fabs(Len(p - c) - r) - w; }
float Arc(V p, V c, float r, float w, float from, float to) {
    // A ring limited to angles [from, to] (radians, counter-clockwise from +x), round ends.
    float a = std::atan2(p.y - c.y, p.x - c.x);
    // atan2 answers within -PI..PI, so smaller angles are moved up a turn to compare with a range
    // that runs past PI. For a range of 0.6 to 6.08, an angle of -1 becomes 5.28 and is on the
    // arc.
    if (a < from) a += 2 * Mathf::PI;
    if (a >= from && a <= to) return Ring(p, c, r, w);
    V e0{c.x + std::cos(from) * r, c.y + std::sin(from) * r};
    V e1{c.x + std::cos(to) * r, c.y + std::sin(to) * r};
    return std::min(Len(p - e0), Len(p - e1)) - w;
}

// The pixel loops are written once, with the shape called through a pointer: a loop per
// shape cost some 20 KB of the web build's code.
using Field = float (*)(V, const void*);

// One cell being painted, with straight (not premultiplied) colour. Row 0 is the bottom of the
// picture, since p.y grows with the row number.
struct Picture {
    std::vector<Color> px = std::vector<Color>(kCell * kCell, Color::clear());
    bool everyPixel = false;  // no blocks skipped (to check that skipping changes nothing)

    // Paints the shape `sdf` over what is there, anti-aliased over about a pixel. `sdf` is a
    // distance (it changes no faster than the point moves), so a block of pixels whose centre is
    // farther from the edge than the block's half-diagonal and a pixel is wholly outside (no
    // cover) or wholly inside (full cover): its pixels need no distance of their own. Shapes
    // whose values change faster go through Region.
    template <typename F>
    void Layer(Color c, const F& sdf) {
        // Passes the address of the caller's shape, which is enough because Paint is done with it
        // before returning.
        Paint(c, Call<F>, &sdf, !everyPixel);
    }
    // The same for any function that is negative inside, each pixel on its own.
    template <typename F>
    void Region(Color c, const F& sdf) {
        Paint(c, Call<F>, &sdf, false);
    }
    template <typename F>
    void Shade(const F& alpha) {  // multiplies alpha by a function of position (soft shapes)
        Fade(Call<F>, &alpha);
    }

private:
    // Turns the untyped pointer back into the shape's own type. F must be the type whose address
    // was passed along with this function.
    template <typename F>
    static float Call(V p, const void* f) {
        return (*static_cast<const F*>(f))(p);
    }
    void Paint(Color c, Field sdf, const void* f, bool skipBlocks) {
        constexpr int kBlock = 4;
        // Half a block's diagonal is 2.83 pixels; with one pixel more that makes 3.83, and at
        // 2/128 units a pixel the reach is about 0.06. A smaller reach would leave square notches
        // in the edges.
        constexpr float kReach = (kBlock * 0.5f * 1.41421356f + 1.0f) * 2.0f / kCell;
        // kCell has to be a multiple of kBlock, or the last blocks would run past the picture.
        for (int by = 0; by < kCell; by += kBlock)
            for (int bx = 0; bx < kCell; bx += kBlock) {
                bool full = false;
                if (skipBlocks) {
                    // The block's middle lies on the corner between its four central pixels, hence
                    // no half pixel added here, unlike in the sample points below.
                    float d = sdf(V{float(bx + kBlock / 2) / kCell * 2 - 1,
                                    float(by + kBlock / 2) / kCell * 2 - 1},
                                  f);
                    if (d > kReach) continue;
                    full = d < -kReach;
                }
                for (int y = by; y < by + kBlock; ++y)
                    for (int x = bx; x < bx + kBlock; ++x) {
                        V p{(x + 0.5f) / kCell * 2 - 1, (y + 0.5f) / kCell * 2 - 1};
                        // The distance is turned into pixels, so cover falls from 1 to 0 across
                        // one pixel centred on the edge: half a pixel inside gives 1, on the edge
                        // 0.5, half a pixel outside 0.
                        float cover =
                            full ? c.a : Mathf::Clamp01(0.5f - sdf(p, f) * kCell * 0.5f) * c.a;
                        if (cover <= 0) continue;
                        Color& d = px[y * kCell + x];
                        // Usual source-over blending. Dividing by the new alpha keeps the colour
                        // undiluted: half cover of gold on an empty pixel gives pure gold at alpha
                        // 0.5. All channels are worked out from the old pixel before it is
                        // overwritten.
                        float a = cover + d.a * (1 - cover);
                        auto mix = [&](float s, float t) {
                            return a > 0 ? (s * cover + t * d.a * (1 - cover)) / a : 0;
                        };
                        d = Color(mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), a);
                    }
            }
    }
    // Only alpha changes, and it can only go down, so something must have been painted first for
    // the fade to show.
    void Fade(Field alpha, const void* f) {
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x) {
                V p{(x + 0.5f) / kCell * 2 - 1, (y + 0.5f) / kCell * 2 - 1};
                px[y * kCell + x].a *= Mathf::Clamp01(alpha(p, f));
            }
    }
};

const Color W = Color::white();
const Color Grey = Color(0.78f, 0.8f, 0.84f);
const Color Gold = Color::Hex(0xffc93c), GoldDark = Color::Hex(0xe59a1c),
            GoldLight = Color::Hex(0xffe27a);

struct Definition {
    const char* id;
    float border;  // nine-slice border in pixels
    void (*draw)(Picture&);
};

// Pixels to sprite units, where 128 pixels span 2: 32 becomes 0.5 and 64 becomes 1.
float PixelRadius(float px) { return px / kCell * 2; }

void Panel(Picture& p, float radiusPx) {
    float r = PixelRadius(radiusPx);
    // Fills the whole cell up to its edges, so a stretched panel reaches the rectangle it is drawn
    // in. A radius of 64 leaves no straight side, which makes the pill's picture a full circle.
    p.Layer(W, [r](V q) { return RoundBox(q, {0, 0}, {1.0f, 1.0f}, r); });
}

// Turns the arrow counter-clockwise by rotating the sampled point the other way. With a quarter
// turn the point (0, 0.85) is looked up at (0.85, 0), the arrow's tip, so it points up.
void Arrow(Picture& p, float turn) {
    float c = std::cos(turn), s = std::sin(turn);
    p.Layer(W, [c, s](V q) {
        V r{q.x * c + q.y * s, -q.x * s + q.y * c};
        return Polygon(r, {{-0.8f, 0.22f},
                           {0.1f, 0.22f},
                           {0.1f, 0.62f},
                           {0.85f, 0},
                           {0.1f, -0.62f},
                           {0.1f, -0.22f},
                           {-0.8f, -0.22f}});
    });
}

// The box and the cone are shared; beside them goes either a small cross or two sound waves, arcs
// about 52 degrees to each side of the axis.
void Speaker(Picture& p, bool off) {
    p.Layer(W, [](V q) {
        return std::min(
            Box(q, {-0.55f, 0}, {0.17f, 0.25f}),
            Polygon(q, {{-0.45f, 0.25f}, {0.05f, 0.65f}, {0.05f, -0.65f}, {-0.45f, -0.25f}}));
    });
    if (off) {
        p.Layer(W, [](V q) {
            return std::min(Segment(q, {0.3f, -0.3f}, {0.8f, 0.3f}, 0.09f),
                            Segment(q, {0.3f, 0.3f}, {0.8f, -0.3f}, 0.09f));
        });
    } else {
        p.Layer(W, [](V q) {
            return std::min(Arc(q, {0.05f, 0}, 0.35f, 0.07f, -0.9f, 0.9f),
                            Arc(q, {0.05f, 0}, 0.65f, 0.07f, -0.9f, 0.9f));
        });
    }
}

void Phone(Picture& p, bool off) {
    p.Layer(W, [](V q) {
        // The screen is cut out, not painted, so the background shows through it and a tint
        // colours only the frame.
        return Sub(RoundBox(q, {0, 0}, {0.32f, 0.62f}, 0.1f),
                   RoundBox(q, {0, 0.04f}, {0.22f, 0.45f}, 0.03f));
    });
    p.Layer(W, [](V q) {
        return std::min(std::min(Segment(q, {-0.55f, -0.25f}, {-0.55f, 0.25f}, 0.06f),
                                 Segment(q, {0.55f, -0.25f}, {0.55f, 0.25f}, 0.06f)),
                        std::min(Segment(q, {-0.75f, -0.15f}, {-0.75f, 0.15f}, 0.06f),
                                 Segment(q, {0.75f, -0.15f}, {0.75f, 0.15f}, 0.06f)));
    });
    if (off) p.Layer(W, [](V q) { return Segment(q, {-0.7f, -0.7f}, {0.7f, 0.7f}, 0.08f); });
}

// The order fixes each picture's place in the atlas, and ids must be unique because places are
// stored by id. "white" has to stay in the list, since Build depends on it. A border a little
// wider than the corner radius, as 36 against 32, keeps the curve out of the stretched part; the
// pill's 63 leaves just two pixels to stretch.
const Definition kDefinitions[] = {
    {"white", 0, [](Picture& p) { p.Layer(W, [](V) { return -1.0f; }); }},
    {"panel", 36, [](Picture& p) { Panel(p, 32); }},
    {"panel-round", 58, [](Picture& p) { Panel(p, 56); }},
    {"pill", 63, [](Picture& p) { Panel(p, 64); }},
    {"circle", 0, [](Picture& p) { p.Layer(W, [](V q) {
                                       // Stops short of 1 by about two pixels, which leaves room
                                       // for the smooth edge inside the cell.
                                       return Circle(q, {0, 0}, 0.97f);
                                   }); }},
    {"ring", 0, [](Picture& p) { p.Layer(W, [](V q) {
                                     return Ring(q, {0, 0}, 0.85f, 0.12f);
                                 }); }},
    {"glow", 0,
     [](Picture& p) {
         // A constant negative distance covers the whole cell with solid white, and the shading
         // then carves the soft form out of its alpha.
         p.Layer(W, [](V) { return -1.0f; });
         p.Shade([](V q) {
             float r = Len(q);
             // Full at the centre, about a third at half the radius and zero from radius 1 on, so
             // the corners are empty.
             return std::pow(Mathf::Clamp01(1 - r), 1.6f);
         });
     }},
    {"gradient", 0,
     [](Picture& p) {
         p.Layer(W, [](V) { return -1.0f; });
         // Alpha runs from 0 at the bottom to 1 at the top.
         p.Shade([](V q) { return (q.y + 1) * 0.5f; });
     }},
    {"triangle", 0,
     [](Picture& p) {
         p.Layer(W, [](V q) { return Polygon(q, {{-0.9f, -0.8f}, {0.9f, -0.8f}, {0, 0.85f}}); });
     }},
    {"rays", 0,
     [](Picture& p) {
         // Needs Region: the value depends on the angle alone, which changes very fast near the
         // centre, so a block's middle says little about its other pixels.
         p.Region(W, [](V q) {
             float a = std::atan2(q.y, q.x);
             // Splits the turn into twelve sectors and measures how far the angle is from the
             // middle of its sector, 0 to 0.5. The added 100 keeps fmod's input positive, since
             // atan2 gives negative angles for the lower half.
             float k = std::fabs(std::fmod(a * 12 / (2 * Mathf::PI) + 100.25f, 1.0f) - 0.5f);
             // Negative where k is below 0.22, so each ray takes 44 percent of its sector, some 13
             // of 30 degrees. The factor sets how soft the sides are.
             return (0.22f - k) * -0.2f;
         });
         // Exceeds 1 near the centre and is clamped, so the rays stay solid out to a radius of
         // about 0.23 and fade to nothing at 1.
         p.Shade([](V q) { return 1.3f - Len(q) * 1.3f; });
     }},
    {"coin", 0,
     [](Picture& p) {
         // The dark disc sits lower than the gold one, so it shows as a rim along the bottom and
         // gives the coin its thickness.
         p.Layer(GoldDark, [](V q) { return Circle(q, {0, -0.04f}, 0.92f); });
         p.Layer(Gold, [](V q) { return Circle(q, {0, 0.04f}, 0.9f); });
         p.Layer(GoldDark, [](V q) { return Ring(q, {0, 0.04f}, 0.68f, 0.05f); });
         // Worked out once, outside the shape, because the shape runs for every pixel. Capturing
         // it by reference is fine, as Layer finishes before the list goes away.
         std::vector<V> star = StarPoints({0, 0.04f}, 0.45f, 0.2f, 5);
         p.Layer(GoldLight, [&star](V q) { return Polygon(q, star); });
     }},
    {"gem", 0,
     [](Picture& p) {
         std::vector<V> outline{
             {-0.85f, 0.25f}, {-0.45f, 0.75f}, {0.45f, 0.75f}, {0.85f, 0.25f}, {0, -0.85f}};
         // Later layers cover earlier ones: the outline first, then the lighter middle facet, then
         // the pale top band across both.
         p.Layer(Color::Hex(0x1fa3d8), [&](V q) { return Polygon(q, outline); });
         p.Layer(Color::Hex(0x62d4ff), [](V q) {
             return Polygon(
                 q, {{-0.45f, 0.25f}, {-0.2f, 0.75f}, {0.2f, 0.75f}, {0.45f, 0.25f}, {0, -0.85f}});
         });
         p.Layer(Color::Hex(0xb8eeff), [](V q) {
             return Polygon(q, {{-0.85f, 0.25f}, {0.85f, 0.25f}, {0.45f, 0.75f}, {-0.45f, 0.75f}});
         });
     }},
    {"lock", 0,
     [](Picture& p) {
         // The shackle's round ends reach below y 0.2, where the body painted next starts, so they
         // blend into it.
         p.Layer(W, [](V q) { return Arc(q, {0, 0.2f}, 0.38f, 0.11f, 0, Mathf::PI); });
         p.Layer(W, [](V q) { return RoundBox(q, {0, -0.3f}, {0.62f, 0.5f}, 0.14f); });
         p.Layer(Grey, [](V q) {
             return std::min(Circle(q, {0, -0.22f}, 0.13f), Box(q, {0, -0.42f}, {0.05f, 0.18f}));
         });
     }},
    {"arrow", 0, [](Picture& p) { Arrow(p, 0); }},
    {"arrow-left", 0, [](Picture& p) { Arrow(p, Mathf::PI); }},
    {"arrow-up", 0, [](Picture& p) { Arrow(p, Mathf::PI * 0.5f); }},
    {"star", 0,
     [](Picture& p) {
         std::vector<V> star = StarPoints({0, -0.06f}, 0.98f, 0.42f, 5);
         p.Layer(W, [&star](V q) { return Polygon(q, star); });
     }},
    {"heart", 0,
     [](Picture& p) {
         p.Layer(W, [](V q) {
             float lobes =
                 std::min(Circle(q, {-0.4f, 0.3f}, 0.45f), Circle(q, {0.4f, 0.3f}, 0.45f));
             // A kite that fills the gap between the two lobes and runs down to the point.
             float tip = Polygon(q, {{-0.82f, 0.16f}, {0, -0.85f}, {0.82f, 0.16f}, {0, 0.4f}});
             return std::min(lobes, tip);
         });
     }},
    {"check", 0,
     [](Picture& p) {
         p.Layer(W, [](V q) {
             return std::min(Segment(q, {-0.65f, 0.0f}, {-0.2f, -0.5f}, 0.15f),
                             Segment(q, {-0.2f, -0.5f}, {0.7f, 0.55f}, 0.15f));
         });
     }},
    {"cross", 0,
     [](Picture& p) {
         p.Layer(W, [](V q) {
             return std::min(Segment(q, {-0.6f, -0.6f}, {0.6f, 0.6f}, 0.15f),
                             Segment(q, {-0.6f, 0.6f}, {0.6f, -0.6f}, 0.15f));
         });
     }},
    {"plus", 0,
     [](Picture& p) {
         p.Layer(W, [](V q) {
             return std::min(Box(q, {0, 0}, {0.7f, 0.17f}), Box(q, {0, 0}, {0.17f, 0.7f}));
         });
     }},
    {"play", 0,
     [](Picture& p) {
         p.Layer(W, [](V q) {
             // Subtracting a constant from a distance grows the shape by that much and rounds its
             // corners.
             return Polygon(q, {{-0.5f, -0.75f}, {0.75f, 0}, {-0.5f, 0.75f}}) - 0.04f;
         });
     }},
    {"ad", 0,
     [](Picture& p) {
         p.Layer(W, [](V q) {
             float body = RoundBox(q, {-0.12f, 0}, {0.68f, 0.5f}, 0.14f);
             float lens = Polygon(q, {{0.5f, 0}, {0.95f, 0.38f}, {0.95f, -0.38f}});
             // The body and the lens are joined first, so the play mark is cut from the combined
             // shape and stays transparent.
             return Sub(std::min(body, lens),
                        Polygon(q, {{-0.4f, -0.28f}, {0.15f, 0}, {-0.4f, 0.28f}}));
         });
     }},
    {"gear", 0,
     [](Picture& p) {
         p.Region(W, [](V q) {
             float a = std::atan2(q.y, q.x);
             // Eight teeth: the cosine is tripled and clamped, which flattens tips and gaps at
             // radius 0.86 and 0.54 with short slopes between them. On those slopes the value
             // changes faster than a distance does, hence Region.
             float teeth = 0.7f + 0.16f * Mathf::Clamp(std::cos(a * 8) * 3, -1.0f, 1.0f);
             return Sub(Len(q) - teeth, Circle(q, {0, 0}, 0.3f));
         });
     }},
    {"hand", 0,
     [](Picture& p) {
         p.Layer(W, [](V q) {
             float finger = Segment(q, {-0.1f, 0.75f}, {-0.1f, 0.0f}, 0.16f);
             float palm = RoundBox(q, {0.12f, -0.42f}, {0.44f, 0.46f}, 0.2f);
             float knuckles = std::min(Segment(q, {0.2f, 0.05f}, {0.2f, -0.2f}, 0.14f),
                                       Segment(q, {0.45f, 0.0f}, {0.45f, -0.2f}, 0.13f));
             return std::min(std::min(finger, palm), knuckles);
         });
         p.Layer(Grey, [](V q) { return Ring(q, {-0.1f, 0.75f}, 0.3f, 0.03f); });
     }},
    {"chest", 0,
     [](Picture& p) {
         p.Layer(Color::Hex(0x8a4b22), [](V q) {
             return RoundBox(q, {0, -0.25f}, {0.9f, 0.55f}, 0.08f);
         });
         p.Layer(Color::Hex(0xa85d2c), [](V q) {
             return RoundBox(q, {0, 0.42f}, {0.9f, 0.3f}, 0.16f);
         });
         p.Layer(Gold, [](V q) {
             return std::min(
                 std::min(Box(q, {-0.55f, 0}, {0.09f, 0.75f}), Box(q, {0.55f, 0}, {0.09f, 0.75f})),
                 RoundBox(q, {0, 0.05f}, {0.16f, 0.22f}, 0.05f));
         });
         p.Layer(GoldDark, [](V q) { return Circle(q, {0, 0.02f}, 0.06f); });
     }},
    {"sword", 0,
     [](Picture& p) {
         p.Layer(W, [](V q) {
             // Reads the point in axes turned by 45 degrees, so the sword can be described upright
             // below; its tip (0, 1) lands at about (-0.71, 0.71), the upper left.
             V r{(q.x + q.y) * 0.7071f, (q.y - q.x) * 0.7071f};
             float blade = Polygon(
                 r, {{-0.1f, -0.45f}, {0.1f, -0.45f}, {0.1f, 0.8f}, {0, 1.0f}, {-0.1f, 0.8f}});
             float guard = Box(r, {0, -0.5f}, {0.32f, 0.06f});
             float grip = Box(r, {0, -0.75f}, {0.06f, 0.22f});
             return std::min(std::min(blade, guard), grip);
         });
     }},
    {"character", 0,
     [](Picture& p) {
         p.Layer(W, [](V q) {
             return std::min(Circle(q, {0, 0.42f}, 0.32f),
                             RoundBox(q, {0, -0.55f}, {0.7f, 0.45f}, 0.35f));
         });
     }},
    {"sound", 0, [](Picture& p) { Speaker(p, false); }},
    {"sound-off", 0, [](Picture& p) { Speaker(p, true); }},
    {"vibration", 0, [](Picture& p) { Phone(p, false); }},
    {"vibration-off", 0, [](Picture& p) { Phone(p, true); }},
    {"clock", 0,
     [](Picture& p) {
         p.Layer(W, [](V q) { return Ring(q, {0, 0}, 0.78f, 0.1f); });
         p.Layer(W, [](V q) {
             return std::min(Segment(q, {0, 0}, {0, 0.5f}, 0.08f),
                             Segment(q, {0, 0}, {0.35f, -0.2f}, 0.08f));
         });
     }},
    {"hourglass", 0,
     [](Picture& p) {
         p.Layer(W, [](V q) {
             // Two trapezoids, one the mirror of the other, meeting in a neck 0.12 wide at the
             // centre.
             float glass =
                 std::min(Polygon(q, {{-0.5f, 0.75f}, {0.5f, 0.75f}, {0.06f, 0}, {-0.06f, 0}}),
                          Polygon(q, {{-0.06f, 0}, {0.06f, 0}, {0.5f, -0.75f}, {-0.5f, -0.75f}}));
             float caps =
                 std::min(Box(q, {0, 0.82f}, {0.62f, 0.07f}), Box(q, {0, -0.82f}, {0.62f, 0.07f}));
             return std::min(glass, caps);
         });
     }},
    {"bolt", 0,
     [](Picture& p) {
         p.Layer(W, [](V q) {
             return Polygon(q, {{0.15f, 0.95f},
                                {-0.55f, -0.1f},
                                {-0.05f, -0.1f},
                                {-0.2f, -0.95f},
                                {0.55f, 0.15f},
                                {0.05f, 0.15f}});
         });
     }},
    {"fire", 0,
     [](Picture& p) {
         p.Layer(Color::Hex(0xff6a1a), [](V q) {
             return std::min(Circle(q, {0, -0.3f}, 0.55f), Polygon(q, {{-0.52f, -0.15f},
                                                                       {-0.2f, 0.5f},
                                                                       {0.05f, 0.95f},
                                                                       {0.3f, 0.45f},
                                                                       {0.52f, -0.15f}}));
         });
         p.Layer(Color::Hex(0xffd23f), [](V q) {
             return std::min(Circle(q, {0, -0.45f}, 0.3f),
                             Polygon(q, {{-0.28f, -0.4f}, {0.02f, 0.3f}, {0.28f, -0.4f}}));
         });
     }},
    {"shield", 0,
     [](Picture& p) {
         p.Layer(W, [](V q) {
             return Polygon(q, {{-0.75f, 0.7f},
                                {0, 0.92f},
                                {0.75f, 0.7f},
                                {0.7f, -0.1f},
                                {0, -0.95f},
                                {-0.7f, -0.1f}});
         });
         // Shades only the right half, along the middle line from top to bottom.
         p.Layer(Grey, [](V q) {
             return Polygon(q, {{0, 0.75f}, {0.58f, 0.58f}, {0.55f, -0.08f}, {0, -0.75f}});
         });
     }},
    {"gift", 0,
     [](Picture& p) {
         p.Layer(Color::Hex(0xe8455a), [](V q) {
             return std::min(Box(q, {0, -0.3f}, {0.72f, 0.55f}),
                             Box(q, {0, 0.35f}, {0.85f, 0.16f}));
         });
         p.Layer(Gold, [](V q) {
             return std::min(std::min(Box(q, {0, -0.1f}, {0.12f, 0.75f}),
                                      Ring(q, {-0.25f, 0.68f}, 0.17f, 0.06f)),
                             Ring(q, {0.25f, 0.68f}, 0.17f, 0.06f));
         });
     }},
    {"key", 0,
     [](Picture& p) {
         p.Layer(W, [](V q) {
             float bow = Ring(q, {-0.45f, 0.3f}, 0.3f, 0.11f);
             float shaft = Segment(q, {-0.25f, 0.1f}, {0.6f, -0.6f}, 0.1f);
             float bit = Segment(q, {0.35f, -0.4f}, {0.55f, -0.2f}, 0.09f);
             return std::min(std::min(bow, shaft), bit);
         });
     }},
    {"home", 0,
     [](Picture& p) {
         p.Layer(W, [](V q) {
             float roof = Polygon(q, {{-0.9f, 0.05f}, {0, 0.85f}, {0.9f, 0.05f}});
             float walls = Box(q, {0, -0.4f}, {0.6f, 0.48f});
             // The door reaches down to -0.88, the same as the walls, so the cut is open at the
             // bottom.
             return Sub(std::min(roof, walls), Box(q, {0, -0.55f}, {0.18f, 0.33f}));
         });
     }},
    {"retry", 0,
     [](Picture& p) {
         // Runs nearly the whole turn and leaves out 0.8 radians on the right, where the arrowhead
         // goes.
         p.Layer(W, [](V q) { return Arc(q, {0, 0}, 0.6f, 0.12f, 0.6f, 2 * Mathf::PI - 0.2f); });
         p.Layer(W, [](V q) {
             return Polygon(q, {{0.25f, 0.25f}, {0.95f, 0.35f}, {0.62f, -0.3f}});
         });
     }},
    {"crown", 0,
     [](Picture& p) {
         p.Layer(Gold, [](V q) {
             return Polygon(q, {{-0.85f, -0.6f},
                                {-0.85f, 0.55f},
                                {-0.45f, 0.05f},
                                {0, 0.75f},
                                {0.45f, 0.05f},
                                {0.85f, 0.55f},
                                {0.85f, -0.6f}});
         });
         p.Layer(GoldDark, [](V q) { return Box(q, {0, -0.48f}, {0.85f, 0.1f}); });
     }},
    {"question", 0, [](Picture& p) {
         p.Layer(W, [](V q) {
             // From the left end over the top to the lower right, where it stops near (0.22,
             // 0.08), close enough for the stem to overlap it.
             float hook = Arc(q, {0, 0.35f}, 0.35f, 0.13f, -0.9f, Mathf::PI);
             float stem = Segment(q, {0.2f, 0.05f}, {0, -0.2f}, 0.13f);
             return std::min(std::min(hook, stem), Circle(q, {0, -0.68f}, 0.15f));
         });
     }}};

std::span<const Definition> Defs() { return kDefinitions; }

int PerRow() { return kAtlasWidth / kStride; }
}  // namespace

// Deleting the texture needs the GL context to be still current.
SpriteAtlas::~SpriteAtlas() {
    if (texture_) glDeleteTextures(1, &texture_);
}

// Listed in atlas order and read straight from the table, so it works before Build and without GL.
std::vector<std::string> SpriteAtlas::ProceduralIds() {
    std::vector<std::string> ids;
    for (const Definition& d : Defs()) ids.push_back(d.id);
    return ids;
}

// Every picture gets its place now, but is drawn only when first asked for, or a few a frame
// later on (DrawPending): drawing them all took a good part of the start-up on a slow phone.
bool SpriteAtlas::Build() {
    std::span<const Definition> defs = Defs();
    // Rounds up to whole rows, then the height to a power of two: 43 pictures at seven a row need
    // 7 rows, 924 pixels, so 1024.
    int rows = (static_cast<int>(defs.size()) + PerRow() - 1) / PerRow();
    height_ = 1;
    while (height_ < rows * kStride) height_ *= 2;
    // A second Build keeps the texture name but replaces its storage; refilling the pending list
    // below then has every picture painted again.
    if (!texture_) glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Cells are filled as they are drawn; none is sampled before, the gutters see to that.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kAtlasWidth, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    pending_.clear();
    for (size_t i = 0; i < defs.size(); ++i) {
        int cx = static_cast<int>(i % PerRow()) * kStride,
            cy = static_cast<int>(i / PerRow()) * kStride;
        UiSprite s;
        s.texture = texture_;
        // The coordinates leave out the gutter. Picture 8 is in column 1, so its cell starts at
        // 132 and u runs from 134/1024 to 262/1024.
        s.u0 = float(cx + kGutter) / kAtlasWidth;
        s.u1 = float(cx + kGutter + kCell) / kAtlasWidth;
        s.v0 = float(cy + kGutter) / height_;
        s.v1 = float(cy + kGutter + kCell) / height_;
        s.width = s.height = kCell;
        s.border = defs[i].border;
        sprites_[defs[i].id] = s;
        // Being listed here is the sole mark that a cell has no pixels yet; the number is its
        // place in table and atlas alike.
        pending_[defs[i].id] = static_cast<int>(i);
    }
    // Painted at once because white_ is used without going through Find, which would otherwise
    // paint it.
    Draw("white");
    white_ = sprites_["white"];
    // Sample the middle of the white cell so stretched quads stay pure white.
    float mu = (white_.u0 + white_.u1) * 0.5f, mv = (white_.v0 + white_.v1) * 0.5f;
    white_.u0 = white_.u1 = mu;
    white_.v0 = white_.v1 = mv;
    return true;
}

// Paints without touching the texture or the pending list. An unknown id gives an empty vector.
std::vector<uint8_t> SpriteAtlas::Pixels(const std::string& id, bool everyPixel) {
    std::span<const Definition> defs = Defs();
    auto def =
        std::find_if(defs.begin(), defs.end(), [&id](const Definition& d) { return id == d.id; });
    if (def == defs.end()) return {};
    return Pixels(static_cast<size_t>(def - defs.begin()), everyPixel);
}

// Paints one cell from scratch, gutter included: 132 by 132 pixels of 4 bytes, bottom row first,
// ready for upload. The index must be within the table, as it is not checked.
std::vector<uint8_t> SpriteAtlas::Pixels(size_t index, bool everyPixel) {
    Picture picture;
    picture.everyPixel = everyPixel;
    Defs()[index].draw(picture);
    // With the edge pixels repeated into the gutter, so filtering never reads a neighbour.
    std::vector<uint8_t> cell(static_cast<size_t>(kStride) * kStride * 4);
    for (int y = -kGutter; y < kCell + kGutter; ++y)
        for (int x = -kGutter; x < kCell + kGutter; ++x) {
            // Gutter positions are clamped to the nearest edge pixel: x of -2 and -1 both read
            // column 0.
            const Color& c =
                picture.px[std::clamp(y, 0, kCell - 1) * kCell + std::clamp(x, 0, kCell - 1)];
            uint8_t* out = &cell[((y + kGutter) * kStride + x + kGutter) * 4];
            // Premultiplied, so soft edges blend without dark fringes.
            out[0] = static_cast<uint8_t>(c.r * c.a * 255 + 0.5f);
            out[1] = static_cast<uint8_t>(c.g * c.a * 255 + 0.5f);
            out[2] = static_cast<uint8_t>(c.b * c.a * 255 + 0.5f);
            out[3] = static_cast<uint8_t>(c.a * 255 + 0.5f);
        }
    return cell;
}

// Does nothing for ids already painted or not in the table, so callers may call it freely. It
// leaves no 2D texture bound on the active unit, so bind a texture after looking up its sprite,
// not before.
void SpriteAtlas::Draw(const std::string& id) {
    auto it = pending_.find(id);
    if (it == pending_.end()) return;
    // The index has to be copied before the erase. DrawPending passes the entry's own key as id,
    // so id is no longer valid once the entry is gone.
    int i = it->second;
    pending_.erase(it);
    std::vector<uint8_t> cell = Pixels(static_cast<size_t>(i), false);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Stays set after the call, so later uploads also read tightly packed rows.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, (i % PerRow()) * kStride, (i / PerRow()) * kStride, kStride,
                    kStride, GL_RGBA, GL_UNSIGNED_BYTE, cell.data());
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Paints up to `count` pictures and tells whether some are still left; with a count of zero it
// merely reports.
bool SpriteAtlas::DrawPending(int count) {
    while (count-- > 0 && !pending_.empty()) {
        // In atlas order, so every run draws them alike.
        auto next =
            std::min_element(pending_.begin(), pending_.end(),
                             [](const auto& a, const auto& b) { return a.second < b.second; });
        Draw(next->first);
    }
    return !pending_.empty();
}

// The way to get a picture that is ready to use: it is painted here if it was still pending. Null
// means that the caller draws a plain rectangle, either on purpose for an empty id or because the
// id is unknown.
const UiSprite* SpriteAtlas::Find(const std::string& id) {
    if (id.empty()) return nullptr;
    auto it = sprites_.find(id);
    // The maker is asked only for ids not in the map, and must add the sprite to it before
    // returning true, since the result is read by a second lookup. An id it refuses is offered to
    // it again at the next call.
    if (it == sprites_.end() && maker_ && maker_(id)) it = sprites_.find(id);
    if (it != sprites_.end()) {
        Draw(id);
        return &it->second;
    }
    // A new entry starts out false, so each unknown id is logged once and not at every frame that
    // draws it.
    if (!missing_[id]) {
        missing_[id] = true;
        Log::Warning("Unknown sprite '" + id + "', drawing a plain rectangle");
    }
    return nullptr;
}
