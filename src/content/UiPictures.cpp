/*
 * Registers the game's icons as named drawing functions, which paint coloured layers onto a
 * PictureCanvas, later ones over earlier ones. Each layer's shape is a function from a point to a
 * number that is negative inside the shape, so std::min joins shapes and Sub cuts one out of
 * another. Coordinates run from about -1 to 1 with y up, and boxes are given by centre and half
 * size. Arrow, Speaker and Phone hold the drawings that several icons share.
 */
#include "content/UiPictures.h"

#include "platform/render/Picture.h"

using namespace PictureShapes;

namespace {
const Color W = Color::white();
const Color Grey = Color(0.78f, 0.8f, 0.84f);
const Color Gold = Color::Hex(0xffc93c), GoldDark = Color::Hex(0xe59a1c),
            GoldLight = Color::Hex(0xffe27a);

// Draws a right-pointing arrow turned counter-clockwise by an angle in radians. It turns each
// sampled point back rather than turning the outline: with a quarter turn c is 0 and s is 1, so
// the point (0, 0.85) becomes (0.85, 0), the arrow's tip, and the arrow points up.
void Arrow(PictureCanvas& p, float turn) {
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

// Draws the speaker body for both sound icons, then either a cross or two sound waves to its
// right. The waves are arcs of 0.9 radians to each side of +x, both centred on the middle of the
// cone's mouth at (0.05, 0).
void Speaker(PictureCanvas& p, bool off) {
    p.Layer(W, [](V q) {
        // The box reaches x -0.38, past the cone's narrow end at -0.45, so the two join without a
        // seam.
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

// Draws a phone with two shaking bars on each side, the outer ones shorter; the off variant keeps
// the bars and adds a diagonal stroke over everything.
void Phone(PictureCanvas& p, bool off) {
    p.Layer(W, [](V q) {
        // Cutting out the screen leaves a frame. The screen sits 0.04 above the middle, so the
        // frame is 0.21 deep at the bottom and 0.13 at the top.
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

}  // namespace

// The game's icons; the plain shapes (panel, pill, circle, ring, glow, ...) are the engine's.
void AddUiPictures() {
    // The currency sign refers to the picture by name and is set before that picture is added just
    // below, so the two names must stay the same.
    Pictures::SetCurrencySign("coin");
    // The first string of each entry is the key by which other code asks for the icon, for example
    // "gear" on the settings button; renaming one means changing those callers too.
    Pictures::Add(
        {{"coin", 0,
          [](PictureCanvas& p) {
              // The dark disc is slightly larger and lower than the gold one. It ends at y -0.96
              // against -0.86, which leaves a shaded rim at the bottom, while at the top the gold
              // covers it.
              p.Layer(GoldDark, [](V q) { return Circle(q, {0, -0.04f}, 0.92f); });
              p.Layer(Gold, [](V q) { return Circle(q, {0, 0.04f}, 0.9f); });
              p.Layer(GoldDark, [](V q) { return Ring(q, {0, 0.04f}, 0.68f, 0.05f); });
              // The points are worked out once per drawing, not once per sample. The layer holds
              // them by reference, so its shape function must not be used after this function
              // returns.
              std::vector<V> star = StarPoints({0, 0.04f}, 0.45f, 0.2f, 5);
              p.Layer(GoldLight, [&star](V q) { return Polygon(q, star); });
          }},
         {"gem", 0,
          [](PictureCanvas& p) {
              std::vector<V> outline{
                  {-0.85f, 0.25f}, {-0.45f, 0.75f}, {0.45f, 0.75f}, {0.85f, 0.25f}, {0, -0.85f}};
              p.Layer(Color::Hex(0x1fa3d8), [&](V q) { return Polygon(q, outline); });
              p.Layer(Color::Hex(0x62d4ff), [](V q) {
                  return Polygon(q, {{-0.45f, 0.25f},
                                     {-0.2f, 0.75f},
                                     {0.2f, 0.75f},
                                     {0.45f, 0.25f},
                                     {0, -0.85f}});
              });
              // This top facet covers everything the middle facet has above y 0.25, so the middle
              // one shows only as the lower wedge. Swapping the two layers would change the
              // picture.
              p.Layer(Color::Hex(0xb8eeff), [](V q) {
                  return Polygon(
                      q, {{-0.85f, 0.25f}, {0.85f, 0.25f}, {0.45f, 0.75f}, {-0.45f, 0.75f}});
              });
          }},
         {"lock", 0,
          [](PictureCanvas& p) {
              // The shackle is the upper half of a circle, from angle 0 to PI. Its ends lie at y
              // 0.2, exactly where the body's top edge is (-0.3 + 0.5).
              p.Layer(W, [](V q) { return Arc(q, {0, 0.2f}, 0.38f, 0.11f, 0, Mathf::PI); });
              p.Layer(W, [](V q) { return RoundBox(q, {0, -0.3f}, {0.62f, 0.5f}, 0.14f); });
              p.Layer(Grey, [](V q) {
                  return std::min(Circle(q, {0, -0.22f}, 0.13f),
                                  Box(q, {0, -0.42f}, {0.05f, 0.18f}));
              });
          }},
         {"arrow", 0, [](PictureCanvas& p) { Arrow(p, 0); }},
         {"arrow-left", 0, [](PictureCanvas& p) { Arrow(p, Mathf::PI); }},
         {"arrow-up", 0, [](PictureCanvas& p) { Arrow(p, Mathf::PI * 0.5f); }},
         {"star", 0,
          [](PictureCanvas& p) {
              std::vector<V> star = StarPoints({0, -0.06f}, 0.98f, 0.42f, 5);
              p.Layer(W, [&star](V q) { return Polygon(q, star); });
          }},
         {"heart", 0,
          [](PictureCanvas& p) {
              p.Layer(W, [](V q) {
                  float lobes =
                      std::min(Circle(q, {-0.4f, 0.3f}, 0.45f), Circle(q, {0.4f, 0.3f}, 0.45f));
                  // The side corners at (±0.82, 0.16) lie just inside the lobes, about 0.443 from
                  // their centres against a radius of 0.45, so the outline has no notch. The point
                  // at (0, 0.4) fills the dip between the lobes.
                  float tip = Polygon(q, {{-0.82f, 0.16f}, {0, -0.85f}, {0.82f, 0.16f}, {0, 0.4f}});
                  return std::min(lobes, tip);
              });
          }},
         {"check", 0,
          [](PictureCanvas& p) {
              p.Layer(W, [](V q) {
                  // Both strokes share the point (-0.2, -0.5), which closes the corner of the
                  // tick.
                  return std::min(Segment(q, {-0.65f, 0.0f}, {-0.2f, -0.5f}, 0.15f),
                                  Segment(q, {-0.2f, -0.5f}, {0.7f, 0.55f}, 0.15f));
              });
          }},
         {"plus", 0,
          [](PictureCanvas& p) {
              p.Layer(W, [](V q) {
                  return std::min(Box(q, {0, 0}, {0.7f, 0.17f}), Box(q, {0, 0}, {0.17f, 0.7f}));
              });
          }},
         {"ad", 0,
          [](PictureCanvas& p) {
              p.Layer(W, [](V q) {
                  float body = RoundBox(q, {-0.12f, 0}, {0.68f, 0.5f}, 0.14f);
                  float lens = Polygon(q, {{0.5f, 0}, {0.95f, 0.38f}, {0.95f, -0.38f}});
                  // The play triangle is cut after body and lens are joined, so it is a real hole
                  // that shows whatever lies behind the icon.
                  return Sub(std::min(body, lens),
                             Polygon(q, {{-0.4f, -0.28f}, {0.15f, 0}, {-0.4f, 0.28f}}));
              });
          }},
         {"gear", 0,
          [](PictureCanvas& p) {
              p.Region(W, [](V q) {
                  float a = std::atan2(q.y, q.x);
                  // The outer radius changes with the angle: cos(a * 8) gives eight teeth, and
                  // multiplying by 3 before clamping flattens their tops and the gaps between
                  // them. At angle 0 the radius is 0.7 + 0.16 = 0.86; at PI / 8 the cosine is -1
                  // and it falls to 0.54. Because of this the value is not a true distance to the
                  // edge.
                  float teeth = 0.7f + 0.16f * Mathf::Clamp(std::cos(a * 8) * 3, -1.0f, 1.0f);
                  return Sub(Len(q) - teeth, Circle(q, {0, 0}, 0.3f));
              });
          }},
         {"hand", 0,
          [](PictureCanvas& p) {
              p.Layer(W, [](V q) {
                  float finger = Segment(q, {-0.1f, 0.75f}, {-0.1f, 0.0f}, 0.16f);
                  float palm = RoundBox(q, {0.12f, -0.42f}, {0.44f, 0.46f}, 0.2f);
                  float knuckles = std::min(Segment(q, {0.2f, 0.05f}, {0.2f, -0.2f}, 0.14f),
                                            Segment(q, {0.45f, 0.0f}, {0.45f, -0.2f}, 0.13f));
                  return std::min(std::min(finger, palm), knuckles);
              });
              // The touch ring is centred on the fingertip, the first end of the finger segment,
              // so the two points have to move together.
              p.Layer(Grey, [](V q) { return Ring(q, {-0.1f, 0.75f}, 0.3f, 0.03f); });
          }},
         {"chest", 0,
          [](PictureCanvas& p) {
              p.Layer(Color::Hex(0x8a4b22), [](V q) {
                  return RoundBox(q, {0, -0.25f}, {0.9f, 0.55f}, 0.08f);
              });
              // The lid reaches down to y 0.12 and the body up to 0.30; being drawn later, the lid
              // hides the overlap.
              p.Layer(Color::Hex(0xa85d2c), [](V q) {
                  return RoundBox(q, {0, 0.42f}, {0.9f, 0.3f}, 0.16f);
              });
              p.Layer(Gold, [](V q) {
                  return std::min(std::min(Box(q, {-0.55f, 0}, {0.09f, 0.75f}),
                                           Box(q, {0.55f, 0}, {0.09f, 0.75f})),
                                  RoundBox(q, {0, 0.05f}, {0.16f, 0.22f}, 0.05f));
              });
              p.Layer(GoldDark, [](V q) { return Circle(q, {0, 0.02f}, 0.06f); });
          }},
         {"sword", 0,
          [](PictureCanvas& p) {
              p.Layer(W, [](V q) {
                  // Turns the point by 45 degrees (0.7071 is 1 / sqrt 2), so the sword can be
                  // described upright along r.y. The blade's tip at r (0, 1) comes from q
                  // (-0.7071, 0.7071), so the sword points to the upper left.
                  V r{(q.x + q.y) * 0.7071f, (q.y - q.x) * 0.7071f};
                  float blade = Polygon(
                      r, {{-0.1f, -0.45f}, {0.1f, -0.45f}, {0.1f, 0.8f}, {0, 1.0f}, {-0.1f, 0.8f}});
                  float guard = Box(r, {0, -0.5f}, {0.32f, 0.06f});
                  float grip = Box(r, {0, -0.75f}, {0.06f, 0.22f});
                  return std::min(std::min(blade, guard), grip);
              });
          }},
         {"character", 0,
          [](PictureCanvas& p) {
              p.Layer(W, [](V q) {
                  // The head ends at y 0.10 and the shoulders begin at -0.10; the gap is what
                  // separates them in a single colour.
                  return std::min(Circle(q, {0, 0.42f}, 0.32f),
                                  RoundBox(q, {0, -0.55f}, {0.7f, 0.45f}, 0.35f));
              });
          }},
         {"sound", 0, [](PictureCanvas& p) { Speaker(p, false); }},
         {"sound-off", 0, [](PictureCanvas& p) { Speaker(p, true); }},
         {"vibration", 0, [](PictureCanvas& p) { Phone(p, false); }},
         {"vibration-off", 0, [](PictureCanvas& p) { Phone(p, true); }},
         {"clock", 0,
          [](PictureCanvas& p) {
              p.Layer(W, [](V q) { return Ring(q, {0, 0}, 0.78f, 0.1f); });
              p.Layer(W, [](V q) {
                  // Both hands start at the centre; one points straight up and the other about 30
                  // degrees below +x, which reads as four o'clock.
                  return std::min(Segment(q, {0, 0}, {0, 0.5f}, 0.08f),
                                  Segment(q, {0, 0}, {0.35f, -0.2f}, 0.08f));
              });
          }},
         {"hourglass", 0,
          [](PictureCanvas& p) {
              p.Layer(W, [](V q) {
                  // The two halves share the short edge at y 0, which forms the neck, and the caps
                  // begin at ±0.75, where the glass ends.
                  float glass = std::min(
                      Polygon(q, {{-0.5f, 0.75f}, {0.5f, 0.75f}, {0.06f, 0}, {-0.06f, 0}}),
                      Polygon(q, {{-0.06f, 0}, {0.06f, 0}, {0.5f, -0.75f}, {-0.5f, -0.75f}}));
                  float caps = std::min(Box(q, {0, 0.82f}, {0.62f, 0.07f}),
                                        Box(q, {0, -0.82f}, {0.62f, 0.07f}));
                  return std::min(glass, caps);
              });
          }},
         {"bolt", 0,
          [](PictureCanvas& p) {
              p.Layer(W, [](V q) {
                  // The points must go round the outline in order; the inward corners at (-0.05,
                  // -0.1) and (0.05, 0.15) make the zigzag.
                  return Polygon(q, {{0.15f, 0.95f},
                                     {-0.55f, -0.1f},
                                     {-0.05f, -0.1f},
                                     {-0.2f, -0.95f},
                                     {0.55f, 0.15f},
                                     {0.05f, 0.15f}});
              });
          }},
         {"fire", 0,
          [](PictureCanvas& p) {
              p.Layer(Color::Hex(0xff6a1a), [](V q) {
                  // The polygon's lower corners fall just inside the circle, so the flame's sides
                  // run into its round base without a step.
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
          [](PictureCanvas& p) {
              p.Layer(W, [](V q) {
                  return Polygon(q, {{-0.75f, 0.7f},
                                     {0, 0.92f},
                                     {0.75f, 0.7f},
                                     {0.7f, -0.1f},
                                     {0, -0.95f},
                                     {-0.7f, -0.1f}});
              });
              // Shades only the right half, from x 0 outward, and stays inside the outline so that
              // a white border remains.
              p.Layer(Grey, [](V q) {
                  return Polygon(q, {{0, 0.75f}, {0.58f, 0.58f}, {0.55f, -0.08f}, {0, -0.75f}});
              });
          }},
         {"gift", 0,
          [](PictureCanvas& p) {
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
          [](PictureCanvas& p) {
              p.Layer(W, [](V q) {
                  float bow = Ring(q, {-0.45f, 0.3f}, 0.3f, 0.11f);
                  // The shaft starts on the ring itself, about 0.28 from its centre, so it does
                  // not stick into the hole; the bit branches off from a point on the shaft.
                  float shaft = Segment(q, {-0.25f, 0.1f}, {0.6f, -0.6f}, 0.1f);
                  float bit = Segment(q, {0.35f, -0.4f}, {0.55f, -0.2f}, 0.09f);
                  return std::min(std::min(bow, shaft), bit);
              });
          }},
         {"home", 0,
          [](PictureCanvas& p) {
              p.Layer(W, [](V q) {
                  float roof = Polygon(q, {{-0.9f, 0.05f}, {0, 0.85f}, {0.9f, 0.05f}});
                  float walls = Box(q, {0, -0.4f}, {0.6f, 0.48f});
                  // The door's lower edge is at -0.88, the same as the walls', so the cut is open
                  // at the floor.
                  return Sub(std::min(roof, walls), Box(q, {0, -0.55f}, {0.18f, 0.33f}));
              });
          }},
         {"retry", 0,
          [](PictureCanvas& p) {
              p.Layer(W, [](V q) {
                  // The arc leaves a gap of 0.8 radians around +x, from -0.2 to 0.6, and the
                  // arrowhead drawn next sits across it, pointing down.
                  return Arc(q, {0, 0}, 0.6f, 0.12f, 0.6f, 2 * Mathf::PI - 0.2f);
              });
              p.Layer(W, [](V q) {
                  return Polygon(q, {{0.25f, 0.25f}, {0.95f, 0.35f}, {0.62f, -0.3f}});
              });
          }},
         {"crown", 0,
          [](PictureCanvas& p) {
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
         {"question", 0, [](PictureCanvas& p) {
              p.Layer(W, [](V q) {
                  // The hook runs from the left over the top to about (0.22, 0.08), close to where
                  // the stem takes over at (0.2, 0.05).
                  float hook = Arc(q, {0, 0.35f}, 0.35f, 0.13f, -0.9f, Mathf::PI);
                  float stem = Segment(q, {0.2f, 0.05f}, {0, -0.2f}, 0.13f);
                  return std::min(std::min(hook, stem), Circle(q, {0, -0.68f}, 0.15f));
              });
          }}});
}
