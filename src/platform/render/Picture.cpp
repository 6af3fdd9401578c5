/*
 * Holds the pictures known to the UI: a list that starts with the engine's own shapes and grows or
 * changes through Add. Each entry pairs an id with a function that paints on a canvas, so nothing
 * is painted here until a renderer calls it. Add raises a revision number for each real change,
 * which lets a renderer notice that its copy is out of date.
 */
#include "platform/render/Picture.h"

#include <cstring>

using namespace PictureShapes;

namespace {
const Color W = Color::white();

// A rounded box over the full square. A radius of 32 pixels is 32 / 128 * 2 = 0.5 picture units.
void Panel(PictureCanvas& p, float radiusPx) {
    float r = Pixels(radiusPx);
    p.Layer(W, [r](V q) { return RoundBox(q, {0, 0}, {1.0f, 1.0f}, r); });
}

// The plain shapes the UI is made of, and the two marks the engine's own overlays draw.
std::vector<PictureDescription> EnginePictures() {
    // The borders of the panels exceed their corner radius (36 over 32, 58 over 56), so stretching
    // leaves the corners alone. The pill's 63 a side leaves 2 of 128 pixels to stretch.
    return {
        {"white", 0, [](PictureCanvas& p) { p.Layer(W, [](V) { return -1.0f; }); }},
        {"panel", 36, [](PictureCanvas& p) { Panel(p, 32); }},
        {"panel-round", 58, [](PictureCanvas& p) { Panel(p, 56); }},
        {"pill", 63, [](PictureCanvas& p) { Panel(p, 64); }},
        {"circle", 0,
         [](PictureCanvas& p) { p.Layer(W, [](V q) {
                                    return Circle(q, {0, 0}, 0.97f);
                                }); }},
        {"ring", 0,
         [](PictureCanvas& p) { p.Layer(W, [](V q) {
                                    return Ring(q, {0, 0}, 0.85f, 0.12f);
                                }); }},
        {"glow", 0,
         [](PictureCanvas& p) {
             p.Layer(W, [](V) { return -1.0f; });
             p.Shade([](V q) {
                 float r = Len(q);
                 // Without the clamp the corners of the square, farther than 1 from the centre,
                 // would raise a negative number to a broken power.
                 return std::pow(Mathf::Clamp01(1 - r), 1.6f);
             });
         }},
        {"gradient", 0,
         [](PictureCanvas& p) {
             p.Layer(W, [](V) { return -1.0f; });
             p.Shade([](V q) { return (q.y + 1) * 0.5f; });
         }},
        {"triangle", 0,
         [](PictureCanvas& p) {
             p.Layer(W, [](V q) {
                 return Polygon(q, {{-0.9f, -0.8f}, {0.9f, -0.8f}, {0, 0.85f}});
             });
         }},
        {"rays", 0,
         [](PictureCanvas& p) {
             // A Region, because near the centre the angle changes faster than the point moves, so
             // this is no distance.
             p.Region(W, [](V q) {
                 float a = std::atan2(q.y, q.x);
                 // Twelve rays a turn. The added 100.25 keeps the value positive for fmod, as
                 // atan2 also returns negative angles; k is the distance from a ray's middle, and
                 // below 0.22 is inside.
                 float k = std::fabs(std::fmod(a * 12 / (2 * Mathf::PI) + 100.25f, 1.0f) - 0.5f);
                 return (0.22f - k) * -0.2f;
             });
             p.Shade([](V q) { return 1.3f - Len(q) * 1.3f; });
         }},
        {"cross", 0,
         [](PictureCanvas& p) {
             p.Layer(W, [](V q) {
                 return std::min(Segment(q, {-0.6f, -0.6f}, {0.6f, 0.6f}, 0.15f),
                                 Segment(q, {-0.6f, 0.6f}, {0.6f, -0.6f}, 0.15f));
             });
         }},
        {"play", 0,
         [](PictureCanvas& p) {
             p.Layer(W, [](V q) {
                 // Taking 0.04 off the distance grows the triangle by that much and rounds its
                 // corners.
                 return Polygon(q, {{-0.5f, -0.75f}, {0.75f, 0}, {-0.5f, 0.75f}}) - 0.04f;
             });
         }},
    };
}

std::vector<PictureDescription>& List() {
    static std::vector<PictureDescription> list = EnginePictures();
    return list;
}
int g_revision = 0;
std::string g_currencySign;
}  // namespace

namespace PictureShapes {
std::vector<V> StarPoints(V c, float outer, float inner, int points, float turn) {
    std::vector<V> v;
    // Outer and inner corners alternate counter-clockwise from straight up: 5 points give 10
    // corners, 36 degrees apart.
    for (int i = 0; i < points * 2; ++i) {
        float a = turn + Mathf::PI * 0.5f + i * Mathf::PI / points;
        float r = i % 2 ? inner : outer;
        v.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    return v;
}
}  // namespace PictureShapes

namespace Pictures {
const std::vector<PictureDescription>& All() { return List(); }

void Add(std::initializer_list<PictureDescription> pictures) {
    Add(pictures.begin(), pictures.size());
}

void Add(const PictureDescription* pictures, size_t count) {
    std::vector<PictureDescription>& list = List();
    for (size_t i = 0; i < count; ++i) {
        const PictureDescription& add = pictures[i];
        // Ids are compared as text, but the list keeps only the pointer, so the characters must
        // outlive it.
        auto known = std::find_if(list.begin(), list.end(), [&add](const PictureDescription& d) {
            return std::strcmp(d.id, add.id) == 0;
        });
        if (known == list.end()) {
            list.push_back(add);
        } else if (known->border == add.border && known->draw == add.draw) {
            continue;  // a scene built again adds the same
        } else {
            *known = add;
        }
        ++g_revision;
    }
}

int Revision() { return g_revision; }

const PictureDescription* Find(const std::string& id) {
    // The result points into the list; an Add that grows the list can leave it dangling.
    for (const PictureDescription& d : List())
        if (id == d.id) return &d;
    return nullptr;
}

void SetCurrencySign(const std::string& id) { g_currencySign = id; }

const std::string& CurrencySign() { return g_currencySign; }
}  // namespace Pictures
