#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend/gl/Font.h"
#include "platform/backend/gl/GlShader.h"
#include "platform/backend/gl/SpriteAtlas.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

enum class UiFillMethod { None, Horizontal, Vertical, Radial };
struct UiFill {
    UiFillMethod method = UiFillMethod::None;
    float amount = 1;
    int origin = 0;  // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 top
    bool clockwise = true;
};
enum class UiAlign { Left, Center, Right };
enum class UiVAlign { Top, Middle, Bottom };
struct UiTextStyle {
    float size = 32;
    Color color = Color::white();
    bool bold = false;
    UiAlign align = UiAlign::Center;
    UiVAlign valign = UiVAlign::Middle;
    bool wrap = true;
    // Shrinks the text until it fits the box (down to half size).
    bool fit = true;
    float lineSpacing = 1.0f;
    Color shadow = Color::clear();   // a drop shadow under the glyphs, for text over the world
    Color outline = Color::clear();  // a ring around the glyphs: reads over any background
};

// Screen-space drawing for the user interface: sprites (stretched or nine-sliced, with
// horizontal, vertical and radial fills), solid rectangles and text, batched in paint order.
// Positions are pixels from the bottom-left corner; a rectangle may be turned about any point by
// giving its corners through `Transform2D`.
class UiPainter {
public:
    // Maps the rectangle's own space (x right, y up, in pixels before scaling) to the screen.
    struct Transform2D {
        Vector2 origin;
        Vector2 xAxis{1, 0}, yAxis{0, 1};
        Vector2 Apply(Vector2 p) const { return origin + xAxis * p.x + yAxis * p.y; }
    };
    using Fill = UiFillMethod;
    using FillInfo = UiFill;
    using Align = UiAlign;
    using VAlign = UiVAlign;
    using TextStyle = UiTextStyle;

    bool Init(const FontSet* fonts, SpriteAtlas* sprites);
    void Begin(int width, int height);
    // The rectangle [min, max] in the transform's space.
    void Image(const Transform2D& t, Vector2 min, Vector2 max, const UiSprite* sprite, Color color,
               const FillInfo& fill = {}, float pixelScale = 1);
    void Text(const Transform2D& t, Vector2 min, Vector2 max, const std::string& text,
              const TextStyle& style);
    // How a text is laid out in a box of that size: its lines at the size it is drawn at, shrunk
    // (down to half) until it fits when the style lets it; `fits` false when even that overflows.
    struct TextFit {
        float size = 0;
        std::vector<FontAtlas::Line> lines;
        bool fits = false;
    };
    static TextFit Fit(const FontAtlas& font, const std::u32string& text, const TextStyle& style,
                       float width, float height);
    // Only inside this screen rectangle (pixels) until cleared; nested rectangles intersect.
    void PushClip(Vector2 min, Vector2 max);
    void PopClip();
    void End();

    SpriteAtlas& sprites() { return *sprites_; }
    const FontSet& fonts() const { return *fonts_; }

private:
    struct Vertex {
        float x, y, u, v;
        uint8_t r, g, b, a;
        float kind, fill, amount, extra;  // extra: radial start angle / direction
        float lx, ly;                     // position in the rectangle, 0..1, for fills
    };
    struct Batch {
        GLuint texture;
        size_t first, count;
        bool clipped;
        int clip[4];
    };
    void Quad(const Transform2D& t, Vector2 p0, Vector2 p1, Vector2 uv0, Vector2 uv1, Color c,
              float kind, const FillInfo& fill, Vector2 l0, Vector2 l1, GLuint texture);
    void Use(GLuint texture);

    const FontSet* fonts_ = nullptr;
    SpriteAtlas* sprites_ = nullptr;
    GlShader shader_;
    GLuint vao_ = 0, vbo_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    std::vector<std::vector<int>> clips_;
    int width_ = 1, height_ = 1;
};
