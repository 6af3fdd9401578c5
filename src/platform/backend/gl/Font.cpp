/*
 * Lays out glyph boxes in an atlas when a font is baked, but draws a glyph only when it is first
 * asked for. Find leads a code point to its glyph through Rasterise, which draws into the copy of
 * the atlas in memory and widens the span of dirty rows. Sync later sends those rows to the
 * texture. The order is therefore Bake, any AddPart, Upload, then build the text's quads, Sync,
 * and draw. An AddPart after Upload also works, since Sync notices the new height, but quads built
 * before it carry outdated texture coordinates.
 */
#include "platform/backend/gl/Font.h"

#include <algorithm>
#include <cmath>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "platform/log/Log.h"

extern "C" {
extern unsigned char sabre_font_regular[];
extern unsigned int sabre_font_regular_len;
extern unsigned char sabre_font_bold[];
extern unsigned int sabre_font_bold_len;
extern unsigned char sabre_font_regular_more[];
extern unsigned int sabre_font_regular_more_len;
extern unsigned char sabre_font_bold_more[];
extern unsigned int sabre_font_bold_more_len;
}

namespace {
// Must stay within what the build subsets the fonts' two parts to (see the gl CMakeLists).
struct Range {
    int first, count;
};
// Each pair is a first code point and a count, so {0x20, 95} covers 0x20 to 0x7E.
const Range kRanges[] = {{0x20, 95},  {0xA0, 96},  {0x100, 128}, {0x218, 4},
                         {0x400, 96}, {0x490, 2},  {0x2013, 2},  {0x2018, 7},
                         {0x2022, 1}, {0x2026, 1}, {0x20AC, 1},  {0x2116, 1},
                         {0x2190, 4}, {0x2212, 1}, {0x2605, 2},  {0x2713, 1}};
// Glyphs are stored at twice their size in both directions. Layout and drawing must use the same
// two values, or a glyph would not match the box kept for it.
constexpr int kPadding = 1, kOversample = 2;
}  // namespace

FontAtlas::FontAtlas() = default;

// Needs the GL context to be current if the atlas was uploaded.
FontAtlas::~FontAtlas() {
    if (texture_) glDeleteTextures(1, &texture_);
}

namespace {
// stb_truetype keeps a pointer to `ttf` and reads outlines from it later, so the bytes must
// outlive the returned object.
std::unique_ptr<stbtt_fontinfo> Open(const std::string& name, const unsigned char* ttf,
                                     size_t bytes) {
    auto info = std::make_unique<stbtt_fontinfo>();
    if (!ttf || bytes == 0 ||
        !stbtt_InitFont(info.get(), ttf, stbtt_GetFontOffsetForIndex(ttf, 0))) {
        Log::Error("FontAtlas '" + name + "' cannot be read");
        return nullptr;
    }
    return info;
}
}  // namespace

// Gives a place to each code point in kRanges that this font has and no earlier part has placed,
// so the first part with a glyph wins. On failure the places and the atlas size stay as they were.
bool FontAtlas::Lay(const std::string& name, const stbtt_fontinfo& info, uint8_t part, int top) {
    // The code points the font has; the rest draw as '?'.
    std::vector<int> codepoints;
    for (const Range& r : kRanges)
        for (int c = r.first; c < r.first + r.count; ++c)
            if (!places_.count(static_cast<char32_t>(c)) && stbtt_FindGlyphIndex(&info, c))
                codepoints.push_back(c);
    // A part that brings nothing new is not an error.
    if (codepoints.empty()) return true;
    stbtt_pack_range range = {};
    range.font_size = pixelHeight_;
    range.array_of_unicode_codepoints = codepoints.data();
    range.num_chars = static_cast<int>(codepoints.size());
    std::vector<stbrp_rect> rects(codepoints.size());

    // Every glyph's box is known without rasterising it: lay them all out in code point order,
    // growing the atlas until they fit, then keep only the rows in use. A later part keeps the
    // width and goes below.
    const int sizes[][2] = {{1024, 1024}, {2048, 1024}, {2048, 2048}, {4096, 2048}};
    bool fitted = false;
    for (auto& size : sizes) {
        // Changing the width would move the rows already drawn. An atlas 2048 wide tries 2048x1024
        // and 2048x2048 for the new part alone, and the result goes below `top`.
        if (top > 0 && size[0] != width_) continue;
        stbtt_pack_context context;
        // Null pixels are enough here, as this context only computes positions.
        if (!stbtt_PackBegin(&context, nullptr, size[0], size[1], 0, kPadding, nullptr)) break;
        stbtt_PackSetOversampling(&context, kOversample, kOversample);
        stbtt_PackFontRangesGatherRects(&context, &info, &range, 1, rects.data());
        stbtt_PackFontRangesPackRects(&context, rects.data(), static_cast<int>(rects.size()));
        stbtt_PackEnd(&context);
        fitted = std::all_of(rects.begin(), rects.end(),
                             [](const stbrp_rect& r) { return r.was_packed != 0; });
        if (fitted) {
            width_ = size[0];
            // Trims to the lowest glyph's bottom edge: a box at y 200, 30 high, in a part starting
            // at 300 makes the atlas at least 530 high.
            for (const stbrp_rect& r : rects) height_ = std::max(height_, top + int(r.y + r.h));
            break;
        }
    }
    if (!fitted) {
        Log::Error("FontAtlas '" + name + "' does not fit its atlas at " +
                   std::to_string(static_cast<int>(pixelHeight_)) + " px");
        return false;
    }
    // Positions are stored relative to the whole atlas, hence `top`. The part number tells
    // Rasterise which font to draw from.
    for (size_t i = 0; i < codepoints.size(); ++i)
        places_[static_cast<char32_t>(codepoints[i])] = {
            static_cast<uint16_t>(rects[i].x), static_cast<uint16_t>(top + rects[i].y),
            static_cast<uint16_t>(rects[i].w), static_cast<uint16_t>(rects[i].h), part};
    return true;
}

// An unreadable font returns before anything is cleared, so an earlier bake survives it. A font
// that does not fit leaves the atlas unbaked. After a successful bake Upload must run again to
// give the texture the new contents.
bool FontAtlas::Bake(const std::string& name, const unsigned char* ttf, size_t bytes,
                     float pixelHeight) {
    auto info = Open(name, ttf, bytes);
    if (!info) return false;
    places_.clear();
    glyphs_.clear();
    parts_.clear();
    baked_ = false;
    pixelHeight_ = pixelHeight;
    width_ = 0;
    height_ = 1;
    if (!Lay(name, *info, 0, 0)) return false;

    // Font metrics come in the font's own units. The descent is normally negative, as it lies
    // below the baseline.
    float scale = stbtt_ScaleForPixelHeight(info.get(), pixelHeight);
    int ascent, descent, lineGap;
    stbtt_GetFontVMetrics(info.get(), &ascent, &descent, &lineGap);
    ascent_ = ascent * scale;
    descent_ = descent * scale;
    lineGap_ = lineGap * scale;

    // The trailing () zeroes the pixels, which keeps the gaps between glyphs blank.
    pixels_.reset(new unsigned char[static_cast<size_t>(width_) * height_]());
    // Equal top and bottom mean that no rows are waiting to be sent.
    dirtyTop_ = dirtyBottom_ = 0;
    parts_.push_back(std::move(info));
    baked_ = true;
    return true;
}

bool FontAtlas::AddPart(const std::string& name, const unsigned char* ttf, size_t bytes) {
    // Part numbers are stored in a uint8_t, so 0 to 255 are the ones available.
    if (!baked_ || parts_.size() > 255) return false;
    auto info = Open(name, ttf, bytes);
    if (!info) return false;
    int top = height_;
    if (!Lay(name, *info, static_cast<uint8_t>(parts_.size()), top)) return false;
    std::unique_ptr<unsigned char[]> grown(
        new unsigned char[static_cast<size_t>(width_) * height_]());
    // The width is unchanged, so the old rows copy over as one block and glyphs already drawn keep
    // their pixel positions.
    std::copy(pixels_.get(), pixels_.get() + static_cast<size_t>(width_) * top, grown.get());
    pixels_ = std::move(grown);
    // Appended only now, at the index that Lay has recorded for its places.
    parts_.push_back(std::move(info));
    return true;
}

// Changes the pixels, the glyph cache and the dirty rows although it is const, so calls from
// several threads would need a lock. Returns null for a code point without a place.
const FontAtlas::Glyph* FontAtlas::Rasterise(char32_t c) const {
    auto place = places_.find(c);
    if (place == places_.end()) return nullptr;
    stbtt_pack_context context;
    // No pixels given: PackBegin would clear them. Only the glyph's own box is drawn into.
    if (!stbtt_PackBegin(&context, nullptr, width_, height_, 0, kPadding, nullptr)) return nullptr;
    context.pixels = pixels_.get();
    int codepoint = static_cast<int>(c);
    stbtt_packedchar p = {};
    stbtt_pack_range range = {};
    range.font_size = pixelHeight_;
    range.array_of_unicode_codepoints = &codepoint;
    range.num_chars = 1;
    range.chardata_for_range = &p;
    // Normally filled in while gathering the rects, a step skipped here because the box is already
    // known.
    range.h_oversample = range.v_oversample = kOversample;
    stbrp_rect rect = {};
    rect.x = place->second.x;
    rect.y = place->second.y;
    rect.w = place->second.w;
    rect.h = place->second.h;
    // The renderer passes over rects that are not marked as packed.
    rect.was_packed = 1;
    int ok = stbtt_PackFontRangesRenderIntoRects(&context, parts_[place->second.part].get(), &range,
                                                 1, &rect);
    stbtt_PackEnd(&context);
    if (!ok) return nullptr;
    // One span covers all changes: glyphs at rows 10 to 30 and 200 to 230 send rows 10 to 230.
    if (dirtyTop_ == dirtyBottom_) {
        dirtyTop_ = place->second.y;
        dirtyBottom_ = place->second.y + place->second.h;
    } else {
        dirtyTop_ = std::min(dirtyTop_, int(place->second.y));
        dirtyBottom_ = std::max(dirtyBottom_, place->second.y + place->second.h);
    }
    return &(glyphs_[c] = {p.x0, p.y0, p.x1, p.y1, p.xoff, p.yoff, p.xoff2, p.yoff2, p.xadvance});
}

bool FontAtlas::Upload() {
    if (!baked_) return false;
    if (!texture_) glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Sync sends the glyphs and the smaller levels before the first text is drawn from it. WebGL
    // clears a texture made without pixels, so the blank atlas need not go to the GPU there.
#ifdef __EMSCRIPTEN__
    const unsigned char* blank = nullptr;
#else
    const unsigned char* blank = pixels_.get();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
#endif
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width_, height_, 0, GL_RED, GL_UNSIGNED_BYTE, blank);
    if (blank) glGenerateMipmap(GL_TEXTURE_2D);
    textureHeight_ = height_;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    dirtyTop_ = 0;
    // Glyphs drawn before the upload were not sent if `blank` is null, so every row is marked for
    // Sync. Otherwise the call above has already sent them.
    dirtyBottom_ = blank || glyphs_.empty() ? 0 : height_;
    return true;
}

// Does nothing before Upload. Call it once the frame's quads are built and before they are drawn,
// because building them may draw new glyphs. When it sends rows it leaves no 2D texture bound.
void FontAtlas::Sync() const {
    if (!texture_) return;
    if (textureHeight_ != height_) {
        // A part came after the texture was made: new storage, and every row sent again.
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width_, height_, 0, GL_RED, GL_UNSIGNED_BYTE,
                     nullptr);
        textureHeight_ = height_;
        dirtyTop_ = 0;
        dirtyBottom_ = height_;
    }
    if (dirtyTop_ == dirtyBottom_) return;
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Sends full rows, so the source is one unbroken block starting at row dirtyTop_.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, dirtyTop_, width_, dirtyBottom_ - dirtyTop_, GL_RED,
                    GL_UNSIGNED_BYTE, pixels_.get() + static_cast<size_t>(dirtyTop_) * width_);
    // Rebuilds all the smaller levels however few rows changed, so it pays to gather new glyphs
    // into one Sync.
    glGenerateMipmap(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
    dirtyTop_ = dirtyBottom_ = 0;
}

const FontAtlas::Glyph* FontAtlas::Find(char32_t c) const {
    auto it = glyphs_.find(c);
    if (it != glyphs_.end()) return &it->second;
    if (const Glyph* g = Rasterise(c)) return g;
    // A font without a no-break space uses the plain one. Everything else falls back to '?', and a
    // missing '?' gives null, which ends the recursion.
    if (c == 0xA0) return Find(' ');
    return c == '?' ? nullptr : Find('?');
}

// Measuring also draws the glyph on first use. An advance of 20 in an atlas baked at 40 px is 15
// at size 30.
float FontAtlas::Advance(char32_t c, float size) const {
    const Glyph* g = Find(c);
    return g ? g->advance * size / pixelHeight_ : 0.0f;
}

// Moves `x` on to the next glyph. If there is no glyph at all, it returns false and `x` stays; a
// glyph with an empty box also returns false, but `x` has moved by its advance.
bool FontAtlas::GlyphQuad(char32_t c, float size, float& x, float baseline, Quad& q) const {
    const Glyph* g = Find(c);
    if (!g) return false;
    float k = size / pixelHeight_;
    q.x0 = x + g->xoff * k;
    q.x1 = x + g->xoff2 * k;
    // y grows downwards, so the part above the baseline has a negative offset.
    q.y0 = baseline + g->yoff * k;
    q.y1 = baseline + g->yoff2 * k;
    q.s0 = g->x0 / float(width_);
    q.s1 = g->x1 / float(width_);
    // Divides by the height at this moment: row 256 is 0.5 in an atlas 512 high, but 0.25 once a
    // part has made it 1024.
    q.t0 = g->y0 / float(height_);
    q.t1 = g->y1 / float(height_);
    x += g->advance * k;
    return g->x1 > g->x0;
}

// Adds the same advances GlyphQuad steps by, without kerning, so measured and drawn widths agree.
// An `end` past the text is cut to its length.
float FontAtlas::Measure(const std::u32string& text, size_t begin, size_t end, float size) const {
    float w = 0;
    for (size_t i = begin; i < end && i < text.size(); ++i) w += Advance(text[i], size);
    return w;
}

// Lines are index ranges into `text`, with the end left out. Empty text gives one empty line, and
// "a\n" gives two: 0 to 1 and 2 to 2.
std::vector<FontAtlas::Line> FontAtlas::Wrap(const std::u32string& text, float size,
                                             float maxWidth) const {
    std::vector<Line> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(U'\n', start);
        if (end == std::u32string::npos) end = text.size();
        // Greedy by words; a word wider than the line stays whole (the caller may shrink it).
        size_t lineStart = start, i = start;
        float width = 0;
        size_t lastSpace = std::u32string::npos;
        // A width of zero or less turns wrapping off and leaves just the breaks at newlines.
        while (maxWidth > 0 && i < end) {
            float a = Advance(text[i], size);
            if (text[i] == U' ') lastSpace = i;
            // With advances of 10 and a width of 40, "aa bb" overflows at the last b. The line
            // ends at the space, index 2, with width 20, and the next one starts at 3. A space
            // never causes a break itself, so spaces may hang over the edge.
            if (width + a > maxWidth && lastSpace != std::u32string::npos &&
                lastSpace > lineStart && text[i] != U' ') {
                lines.push_back({lineStart, lastSpace, Measure(text, lineStart, lastSpace, size)});
                lineStart = lastSpace + 1;
                while (lineStart < end && text[lineStart] == U' ') ++lineStart;
                // Goes back to the start of the carried word, whose letters count again towards
                // the new line.
                i = lineStart;
                width = 0;
                lastSpace = std::u32string::npos;
                continue;
            }
            width += a;
            ++i;
        }
        lines.push_back({lineStart, end, Measure(text, lineStart, end, size)});
        // Steps over the newline. After the last line this is past the text's length, which ends
        // the loop.
        start = end + 1;
    }
    return lines;
}

// Reads UTF-8. The lead byte gives the top bits and the number of bytes to follow, each adding six
// bits: C3 A9 gives 3 << 6 | 0x29 = 0xE9.
std::u32string FontAtlas::Decode(const std::string& s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        char32_t cp;
        int extra;
        if (c < 0x80) {
            cp = c;
            extra = 0;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            // A continuation byte with no lead, or a byte from 0xF8 up, becomes one '?' by itself.
            out.push_back(U'?');
            ++i;
            continue;
        }
        // A broken sequence reads as one '?' in place of the bytes that belonged to it.
        int taken = 1;
        while (taken <= extra && i + taken < s.size() &&
               (static_cast<unsigned char>(s[i + taken]) & 0xC0) == 0x80) {
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + taken]) & 0x3F);
            ++taken;
        }
        if (taken <= extra) {
            out.push_back(U'?');
            // Skips the lead and the continuation bytes that did fit. The byte that broke the
            // sequence is read afresh, so E2 82 41 gives '?' and 'A'.
            i += taken;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

bool FontSet::Bake() {
    // Baking drops the added parts, so they may be added again.
    more_ = false;
    bool ok = regular.Bake("DejaVu Sans", sabre_font_regular, sabre_font_regular_len, 40.0f);
    // The call stands before `&& ok` so that the bold font is baked even if the regular one
    // failed.
    ok = bold.Bake("DejaVu Sans Bold", sabre_font_bold, sabre_font_bold_len, 56.0f) && ok;
    if (sabre_font_regular_more_len > 0 || sabre_font_bold_more_len > 0) ok = AddMore() && ok;
    return ok;
}

// Works once per Bake. The flag is set before the attempt, so a part that fails is not tried again
// until the next Bake. Also returns false when neither font has a second part.
bool FontSet::AddMore() {
    if (more_ || (sabre_font_regular_more_len == 0 && sabre_font_bold_more_len == 0)) return false;
    more_ = true;
    bool ok =
        regular.AddPart("DejaVu Sans (more)", sabre_font_regular_more, sabre_font_regular_more_len);
    return bold.AddPart("DejaVu Sans Bold (more)", sabre_font_bold_more,
                        sabre_font_bold_more_len) &&
           ok;
}

bool FontSet::Load() {
    bool ok = Bake();
    // Uploads whichever fonts were baked; Upload itself refuses an atlas that was not.
    ok = regular.Upload() && ok;
    return bold.Upload() && ok;
}

void FontSet::Sync() const {
    regular.Sync();
    bold.Sync();
}
