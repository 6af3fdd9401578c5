// Text decoding, line breaking and glyph coverage of the embedded fonts. Built into
// sabre-desktop-tests (apps/desktop), which links the renderer; empty in the unit-test binary.
#ifdef SABRE_DESKTOP_TESTS
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/gl/Font.h"

namespace {
const FontSet& Fonts() {
    static FontSet fonts = [] {
        FontSet f;
        f.Bake();
        return f;
    }();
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
