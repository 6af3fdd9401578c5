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
// frame on a slow phone, and a language draws only a part of them. A font may come in parts
// (files subset from the same font): a later part's glyphs get places in rows below, and the
// texture grows to hold them. Sizes are in pixels; a glyph drawn at another size is the baked one
// scaled, so bake at the largest size drawn often.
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
    // Places the glyphs of another part of the same font that the atlas has no place for yet.
    bool AddPart(const std::string& name, const unsigned char* ttf, size_t bytes);
    bool Upload();
    // Sends the glyphs rasterised since the last call to the texture, after growing it for the
    // parts added since; call before drawing.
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
        uint8_t part;
    };
    const Glyph* Find(char32_t c) const;
    const Glyph* Rasterise(char32_t c) const;
    // Lays out the code points of `info` that have no place yet in rows from `top` down.
    bool Lay(const std::string& name, const stbtt_fontinfo& info, uint8_t part, int top);

    std::vector<std::unique_ptr<stbtt_fontinfo>> parts_;
    std::unordered_map<char32_t, Place> places_;
    // The glyphs rasterised so far; measuring or drawing a glyph adds it.
    mutable std::unordered_map<char32_t, Glyph> glyphs_;
    std::unique_ptr<unsigned char[]> pixels_;
    mutable int dirtyTop_ = 0, dirtyBottom_ = 0;  // rows not yet in the texture
    GLuint texture_ = 0;
    mutable int textureHeight_ = 0;
    bool baked_ = false;
    int width_ = 0, height_ = 0;
    float pixelHeight_ = 1, ascent_ = 0, descent_ = 0, lineGap_ = 0;
};

// The fonts embedded at build time (subset DejaVu Sans and DejaVu Sans Bold), each in two parts:
// the glyphs the Latin-script languages draw, and the rest. The web build fills in the second
// parts later (AddMore) unless the language needs them from the start.
struct FontSet {
    FontAtlas regular;
    FontAtlas bold;
    // Lays out both, with their second parts when those are there, and makes their textures;
    // Bake alone for code that has no GL context.
    bool Load();
    bool Bake();
    // Adds the second parts once they are there; true when it did so now and both fitted.
    bool AddMore();
    bool hasMore() const { return more_; }
    void Sync() const;
    const FontAtlas& Get(bool isBold) const { return isBold && bold.valid() ? bold : regular; }

private:
    bool more_ = false;
};
