// Text decoding, line breaking and glyph coverage of the embedded fonts. Built into
// sabre-desktop-tests (apps/desktop), which links the renderer; empty in the unit-test binary.
#ifdef SABRE_DESKTOP_TESTS
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/gl/Font.h"

extern "C" {
extern unsigned char sabre_font_regular[];
extern unsigned int sabre_font_regular_len;
extern unsigned char sabre_font_regular_more[];
extern unsigned int sabre_font_regular_more_len;
}

namespace {
const FontSet& Fonts() {
    static FontSet fonts;
    static bool baked = fonts.Bake();
    (void)baked;
    return fonts;
}

std::u32string Line(const std::u32string& text, const FontAtlas::Line& l) {
    return text.substr(l.begin, l.end - l.begin);
}
}  // namespace

TEST(FontAtlasTest, DecodesUtf8AndMarksBrokenBytes) {
    struct Case {
        std::string utf8;
        std::u32string expected;
    } cases[] = {
        {"X3", U"X3"},
        {"Уровень", U"Уровень"},
        {"\xC3\x97"
         "2",
         U"×2"},                              // two-byte sign
        {"\xE2\x84\x96", U"№"},               // three bytes
        {"\xF0\x9F\x98\x80", U"\U0001F600"},  // four bytes
        {"a\xE2\x84", U"a?"},                 // cut short at the end
        {"\xC3(", U"?("},                     // a lead byte without its continuation
        {"\x80z", U"?z"},                     // a stray continuation byte
        {"", U""},
    };
    for (const Case& c : cases) EXPECT_EQ(FontAtlas::Decode(c.utf8), c.expected) << c.utf8;
}

TEST(FontAtlasTest, BothFontsCoverTheTranslations) {
    ASSERT_TRUE(Fonts().regular.valid());
    ASSERT_TRUE(Fonts().bold.valid());
    // English, Russian and Ukrainian, German, French, Spanish, Portuguese, Polish, Turkish,
    // Romanian, Czech, and the signs the game prints.
    std::u32string text = FontAtlas::Decode(
        "AZaz09 ЁЖЩЪЫЭЮЯёжщъыэюя ЄІЇҐєіїґ ÄÖÜßäöü ÀÇÉÈÊËÎÏÔŒÙÛàçéèêëîïôœùû ÁÍÑÓÚáíñóú¿¡ ÃÕãõ "
        "ĄĆĘŁŃŚŹŻąćęłńśźż ĞİŞğış ȘȚșț ČĎĚŇŘŠŤŮŽčďěňřšťůž ×÷№–—…«»„“”‘’€•$%+-");
    for (char32_t c : text) {
        if (c == U' ') continue;
        EXPECT_TRUE(Fonts().regular.Has(c)) << "regular lacks U+" << std::hex << unsigned(c);
        EXPECT_TRUE(Fonts().bold.Has(c)) << "bold lacks U+" << std::hex << unsigned(c);
    }
}

// Glyphs are rasterised when first used: one baked early keeps its place and metrics however
// many come after it, and no two share texels.
TEST(FontAtlasTest, GlyphsBakedOnDemandKeepTheirPlaces) {
    FontSet fonts;
    ASSERT_TRUE(fonts.Bake());
    for (const FontAtlas* f : {&fonts.regular, &fonts.bold}) {
        auto quad = [f](char32_t c) {
            FontAtlas::Quad q{};
            float x = 0;
            f->GlyphQuad(c, 40, x, 0, q);
            return q;
        };
        FontAtlas::Quad first = quad(U'W');
        std::u32string all;
        for (char32_t c = 0x20; c < 0x2800; ++c)
            if (f->Has(c)) all.push_back(c);
        ASSERT_GT(all.size(), 400u);
        std::vector<FontAtlas::Quad> quads;
        for (char32_t c : all) quads.push_back(quad(c));
        FontAtlas::Quad again = quad(U'W');
        EXPECT_EQ(std::vector<float>({first.x0, first.y0, first.x1, first.y1, first.s0, first.t0,
                                      first.s1, first.t1}),
                  std::vector<float>({again.x0, again.y0, again.x1, again.y1, again.s0, again.t0,
                                      again.s1, again.t1}));
        EXPECT_GT(first.x1 - first.x0, 10.0f);
        for (size_t i = 0; i < quads.size(); ++i) {
            const FontAtlas::Quad& a = quads[i];
            EXPECT_TRUE(a.s0 >= 0 && a.s1 <= 1 && a.t0 >= 0 && a.t1 <= 1)
                << "U+" << std::hex << unsigned(all[i]);
            for (size_t j = i + 1; j < quads.size(); ++j) {
                const FontAtlas::Quad& b = quads[j];
                bool apart = a.s1 <= b.s0 || b.s1 <= a.s0 || a.t1 <= b.t0 || b.t1 <= a.t0;
                ASSERT_TRUE(apart) << "U+" << std::hex << unsigned(all[i]) << " and U+"
                                   << unsigned(all[j]) << " overlap";
            }
        }
    }
}

// The web build adds the fonts' second parts after the first: until then their letters draw as
// '?'; after, they have places of their own and the glyphs already drawn keep theirs.
TEST(FontAtlasTest, ASecondPartAddsItsLettersAndKeepsTheFirstPartsGlyphs) {
    FontAtlas f;
    ASSERT_TRUE(f.Bake("regular", sabre_font_regular, sabre_font_regular_len, 40));
    auto quad = [&f](char32_t c) {
        FontAtlas::Quad q{};
        float x = 0;
        f.GlyphQuad(c, 40, x, 0, q);
        return std::vector<float>({q.x0, q.y0, q.x1, q.y1, q.s0, q.s1});
    };
    const std::u32string later = U"ЖжЄҐ№ČŘȘ";
    for (char32_t c : later) {
        EXPECT_FALSE(f.Has(c)) << "U+" << std::hex << unsigned(c);
        EXPECT_FLOAT_EQ(f.Advance(c, 40), f.Advance(U'?', 40));
    }
    for (char32_t c : std::u32string(U"AZaz09ÄßĞİŞĄŁŻœ€…")) EXPECT_TRUE(f.Has(c)) << unsigned(c);
    std::vector<float> w = quad(U'W'), question = quad(U'?');

    ASSERT_TRUE(f.AddPart("regular more", sabre_font_regular_more, sabre_font_regular_more_len));
    for (char32_t c : later) {
        EXPECT_TRUE(f.Has(c)) << "U+" << std::hex << unsigned(c);
        EXPECT_NE(quad(c), question) << "U+" << std::hex << unsigned(c);
    }
    EXPECT_EQ(quad(U'W'), w);
    // The same part again finds nothing without a place.
    EXPECT_TRUE(f.AddPart("regular more", sabre_font_regular_more, sabre_font_regular_more_len));
    EXPECT_FALSE(f.AddPart("broken", nullptr, 0));

    FontSet fonts;
    ASSERT_TRUE(fonts.Bake());
    EXPECT_TRUE(fonts.hasMore());
    EXPECT_FALSE(fonts.AddMore());
}

TEST(FontAtlasTest, MissingGlyphsDrawAsAQuestionMark) {
    const FontAtlas& f = Fonts().regular;
    EXPECT_FALSE(f.Has(U'の'));
    EXPECT_FLOAT_EQ(f.Advance(U'の', 40), f.Advance(U'?', 40));
    // A no-break space (thousands in Russian numbers) is as wide as a space.
    EXPECT_FLOAT_EQ(f.Advance(U'\u00A0', 40), f.Advance(U' ', 40));
}

TEST(FontAtlasTest, WrapsBetweenWordsOnly) {
    const FontAtlas& f = Fonts().regular;
    const float size = 40;
    auto width = [&](const char* s) {
        std::u32string t = FontAtlas::Decode(s);
        return f.Measure(t, 0, t.size(), size);
    };
    struct Case {
        const char* text;
        float maxWidth;
        std::vector<std::u32string> lines;
    } cases[] = {
        {"Level complete", 0, {U"Level complete"}},
        {"Level complete", width("Level complete") + 1, {U"Level complete"}},
        {"Level complete", width("Level comp"), {U"Level", U"complete"}},
        // A word wider than the line keeps its own line instead of being cut.
        {"Swords", width("Swo"), {U"Swords"}},
        {"Get  x2 now", width("Get  x2"), {U"Get  x2", U"now"}},
        {"one\ntwo", 0, {U"one", U"two"}},
        {"one\n\nthree", 0, {U"one", U"", U"three"}},
        {"", 100, {U""}},
    };
    for (const Case& c : cases) {
        std::u32string text = FontAtlas::Decode(c.text);
        auto lines = f.Wrap(text, size, c.maxWidth);
        ASSERT_EQ(lines.size(), c.lines.size()) << c.text;
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(Line(text, lines[i]), c.lines[i]) << c.text << " line " << i;
            EXPECT_FLOAT_EQ(lines[i].width, f.Measure(text, lines[i].begin, lines[i].end, size));
        }
    }
}
#endif
