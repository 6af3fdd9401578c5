#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backend/gl/Gl.h"

struct stbtt_fontinfo;

// A font drawn from one single-channel texture. Every glyph has its place in the atlas from the
// start, but is rasterised only when first measured or drawn: baking them all held up the first
// frame on a slow phone, and a language draws only a part of them. Sizes are in pixels; a glyph
// drawn at another size is the baked one scaled, so bake at the largest size drawn often.
class FontAtlas {
public:
    struct Quad {
        float x0, y0, x1, y1;  // y grows downwards from the baseline
        float s0, t0, s1, t1;
    };
    struct Line {
        size_t begin, end;  // code point range in the text
        float width;        // in pixels at the size asked for
    };

    FontAtlas();
    ~FontAtlas();
    // Lays out the atlas (no GL needed; the font data must outlive the atlas); Upload then makes
    // the texture.
    bool Bake(const std::string& name, const unsigned char* ttf, size_t bytes, float pixelHeight);
    bool Upload();
    // Sends the glyphs rasterised since the last call to the texture; call before drawing.
    void Sync() const;
    GLuint texture() const { return texture_; }
    bool valid() const { return baked_; }
    bool Has(char32_t c) const { return places_.count(c) > 0; }

    float ascent(float size) const { return ascent_ * size / pixelHeight_; }
    float descent(float size) const { return descent_ * size / pixelHeight_; }  // negative
    float lineHeight(float size) const {
        return (ascent_ - descent_ + lineGap_) * size / pixelHeight_;
    }

    float Advance(char32_t c, float size) const;
    // The quad of one glyph with its pen at (x, baseline); advances x. False for blanks.
    bool GlyphQuad(char32_t c, float size, float& x, float baseline, Quad& out) const;
    float Measure(const std::u32string& text, size_t begin, size_t end, float size) const;
    // Breaks at new lines and, when maxWidth > 0, between words so that lines fit; a single word
    // wider than maxWidth keeps its own line.
    std::vector<Line> Wrap(const std::u32string& text, float size, float maxWidth) const;

    static std::u32string Decode(const std::string& utf8);

private:
    struct Glyph {
        uint16_t x0, y0, x1, y1;
        float xoff, yoff, xoff2, yoff2, advance;
    };
    struct Place {
        uint16_t x, y, w, h;
    };
    const Glyph* Find(char32_t c) const;
    const Glyph* Rasterise(char32_t c) const;

    std::unique_ptr<stbtt_fontinfo> info_;
    std::unordered_map<char32_t, Place> places_;
    // The glyphs rasterised so far; measuring or drawing a glyph adds it.
    mutable std::unordered_map<char32_t, Glyph> glyphs_;
    std::unique_ptr<unsigned char[]> pixels_;
    mutable int dirtyTop_ = 0, dirtyBottom_ = 0;  // rows not yet in the texture
    GLuint texture_ = 0;
    bool baked_ = false;
    int width_ = 0, height_ = 0;
    float pixelHeight_ = 1, ascent_ = 0, descent_ = 0, lineGap_ = 0;
};

// The fonts embedded at build time (subset DejaVu Sans and DejaVu Sans Bold).
struct FontSet {
    FontAtlas regular;
    FontAtlas bold;
    // Lays out both and makes their textures; Bake alone for code that has no GL context.
    bool Load();
    bool Bake();
    void Sync() const;
    const FontAtlas& Get(bool isBold) const { return isBold && bold.valid() ? bold : regular; }
};
