/*
 * Pins down the exact output of the text helpers: formatting, number printing and parsing,
 * splitting, trimming, lower-casing and escaping, plus listing and reading text files. Most checks
 * compare a call with a literal result. Number printing is also checked against other code, by
 * parsing the text back or by comparing it with snprintf. The file tests build their own temporary
 * folder, so they depend on nothing on disk except /dev/zero.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/TempFolder.h"
#include "platform/log/Log.h"
#include "platform/text/Text.h"
#include "platform/text/TextFile.h"

namespace {
// The no-break space U+00A0 as its two UTF-8 bytes. It separates digit groups in ru-RU and counts
// as white space for Trim.
const std::string kNbsp = "\xC2\xA0";
}

TEST(Text, FormatFillsPlaceholders) {
    EXPECT_EQ(Text::Format("{0} and {1}", "swords", 3), "swords and 3");
    EXPECT_EQ(Text::Format("{1}{0}{1}", std::string("a"), 2.5f), "2.5a2.5");
    EXPECT_EQ(Text::Format("x{0}", int64_t{-9000000000}), "x-9000000000");
    EXPECT_EQ(Text::Format("{0}", 0.1), "0.1");
    EXPECT_EQ(Text::Format("{0} {1} {9}", 1), "1 {1} {9}") << "missing arguments stay";
    // Only digits directly between braces make a placeholder; a space, a sign, a letter, nothing
    // at all or a missing closing brace leaves the text as it is.
    EXPECT_EQ(Text::Format("{} {x} {0 } {-1} { {0", 7), "{} {x} {0 } {-1} { {0");
    EXPECT_EQ(Text::Format("{0}", "{1}", "no"), "{1}") << "arguments are not rescanned";
    EXPECT_EQ(Text::Format("Уровень {0}!", 12), "Уровень 12!");
    // Ten arguments fill indexes 0 to 9, so {10} is read as an index with no argument and stays.
    EXPECT_EQ(Text::Format("{0}{1}{2}{3}{4}{5}{6}{7}{8}{9}{10}", 0, 1, 2, 3, 4, 5, 6, 7, 8, 9),
              "0123456789{10}");
}

TEST(Text, N0GroupsThousandsByCulture) {
    struct Case {
        int64_t value;
        const char* invariant;  // also en-US
        // Left empty where the ru-RU check is to be skipped, as in the INT64_MIN row.
        std::string russian;
    } cases[] = {
        {0, "0", "0"},
        {999, "999", "999"},
        {1000, "1,000", "1" + kNbsp + "000"},
        {1234567, "1,234,567", "1" + kNbsp + "234" + kNbsp + "567"},
        {-1000, "-1,000", "-1" + kNbsp + "000"},
        {-999, "-999", "-999"},
        {-123456, "-123,456", "-123" + kNbsp + "456"},
        {INT64_MIN, "-9,223,372,036,854,775,808", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Text::N0(c.value, ""), c.invariant);
        EXPECT_EQ(Text::N0(c.value, "en-US"), c.invariant);
        if (!c.russian.empty()) {
            EXPECT_EQ(Text::N0(c.value, "ru-RU"), c.russian) << c.value;
        }
    }
    EXPECT_EQ(Text::N0(1000, "de-DE"), "1.000");
    EXPECT_EQ(Text::N0(1000, "xx-YY"), "1,000") << "unknown cultures group like the invariant";
}

TEST(Text, DPadsWithZeros) {
    EXPECT_EQ(Text::D(0, 3), "000");
    EXPECT_EQ(Text::D(7, 3), "007");
    EXPECT_EQ(Text::D(42, 3), "042");
    EXPECT_EQ(Text::D(1234, 3), "1234");
    // The width counts digits and not the sign, so -7 becomes three digits behind a minus.
    EXPECT_EQ(Text::D(-7, 3), "-007");
    EXPECT_EQ(Text::D(5, 0), "5");
    // INT64_MIN has no positive counterpart in int64_t, so code that simply negates the value
    // before printing would overflow here.
    EXPECT_EQ(Text::D(INT64_MIN, 3), "-9223372036854775808");
}

TEST(Text, FloatsUseTheShortestInvariantText) {
    EXPECT_EQ(Text::ToString(0.1f), "0.1");
    EXPECT_EQ(Text::ToString(3.0f), "3");
    EXPECT_EQ(Text::ToString(-2.5f), "-2.5");
    // Eight digits are needed before the text reads back as the same float; 0.1f above needs just
    // one.
    EXPECT_EQ(Text::ToString(1.0f / 3.0f), "0.33333334");
    EXPECT_EQ(Text::ToString(1e10f), "1e+10");
    EXPECT_EQ(Text::ToString(0.1), "0.1");
    EXPECT_EQ(Text::ToString(NAN), "NaN");
    EXPECT_EQ(Text::ToString(-INFINITY), "-Infinity");
    // The extremes and a subnormal must survive the trip to text and back with no change in value.
    for (float value : {FLT_MAX, FLT_MIN, FLT_TRUE_MIN, 123456.789f, -0.0f})
        EXPECT_EQ(Text::ParseFloat(Text::ToString(value)), value) << Text::ToString(value);
    for (double value : {DBL_MAX, 0.1 + 0.2, 1e-300})
        EXPECT_EQ(Text::ParseDouble(Text::ToString(value)), value) << Text::ToString(value);
    EXPECT_EQ(Text::F(1.5, 2), "1.50");
    EXPECT_EQ(Text::F(2.675, 0), "3");
}

// G and F write what the C library's "%.*g" and "%.*f" write, digit for digit: ties (2.5, 0.125,
// 5e-324's exact digits), carries into a new digit (9.995), the switch to exponents, subnormals,
// the largest doubles, negative zero, and a spread of random bit patterns.
TEST(Text, GAndFWriteWhatPrintfWrites) {
    std::vector<double> values = {0.0,      -0.0,   0.5,     1.5,      2.5,     0.125,
                                  9.995,    9.9999, 99.5,    1e-5,     1.5e-4,  0.0001,
                                  1e15,     1e16,   1e17,    1e21,     1e22,    123456789.0,
                                  2.675,    0.1,    1.0 / 3, DBL_MAX,  DBL_MIN, DBL_TRUE_MIN,
                                  -DBL_MAX, 1e300,  4.35,    0.000095, 1e-300,  5e-324 * 3};
    // A fixed seed gives the same values on every run, so a failure can be repeated. It must not
    // be zero, because the shifts and XORs below would then yield zero forever.
    uint64_t state = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < 1000; ++i) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        double d;
        // Copying the bytes reinterprets the bit pattern without breaking the aliasing rules.
        // Infinities and NaNs are dropped below, since Text writes them as words of its own, such
        // as "Infinity".
        std::memcpy(&d, &state, sizeof d);
        if (std::isfinite(d)) values.push_back(d);
        float f;
        uint32_t low = uint32_t(state);
        std::memcpy(&f, &low, sizeof f);
        if (std::isfinite(f)) values.push_back(f);
        // Taken as signed and divided by 1000, the low bits give numbers up to about 2.1 million
        // with at most three decimals.
        values.push_back(double(int32_t(low)) / 1000);  // everyday numbers with few decimals
    }
    // Ample for what is compared: a fixed text just within 1e30 with 17 decimals needs about 50
    // characters.
    char buffer[512];
    for (double value : values)
        for (int digits = 0; digits <= 17; ++digits) {
            // Zero digits is a case of its own: printf treats a %g precision of 0 as 1, and G must
            // do the same.
            std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
            ASSERT_EQ(Text::G(value, digits), buffer) << digits << " digits of " << value;
            // Beyond this size only G is compared; the fixed form would run to hundreds of digits.
            if (std::fabs(value) > 1e30) continue;
            std::snprintf(buffer, sizeof buffer, "%.*f", digits, value);
            ASSERT_EQ(Text::F(value, digits), buffer) << digits << " decimals of " << value;
        }
    EXPECT_EQ(Text::G(INFINITY, 3), "Infinity");
}

TEST(Text, ParsingRejectsAnythingButANumber) {
    EXPECT_EQ(Text::ParseInt("42"), 42);
    // White space around the number and a leading plus are accepted; white space inside is not.
    EXPECT_EQ(Text::ParseInt(" -17\n"), -17);
    EXPECT_EQ(Text::ParseInt("+5"), 5);
    EXPECT_EQ(Text::ParseInt("2147483647"), INT32_MAX);
    EXPECT_EQ(Text::ParseInt("-2147483648"), INT32_MIN);
    EXPECT_EQ(Text::ParseInt64("9223372036854775807"), INT64_MAX);
    // The third and fourth texts lie one past each end of the int range and must be refused, not
    // wrapped or clamped. The last one uses Arabic-Indic digits: only ASCII digits count.
    for (const char* bad :
         {"", " ", "2147483648", "-2147483649", "12abc", "1.5", "0x10", "1 2", "--1", "+", "١٢"})
        EXPECT_EQ(Text::ParseInt(bad), std::nullopt) << bad;
    EXPECT_EQ(Text::ParseInt64("9223372036854775808"), std::nullopt);

    EXPECT_EQ(Text::ParseFloat("1.5"), 1.5f);
    EXPECT_EQ(Text::ParseFloat(" -.25 "), -0.25f);
    EXPECT_EQ(Text::ParseFloat("2."), 2.0f);
    EXPECT_EQ(Text::ParseFloat("1e-3"), 1e-3f);
    EXPECT_EQ(Text::ParseFloat("7"), 7.0f);
    EXPECT_EQ(Text::ParseDouble("0.1"), 0.1);
    for (const char* bad :
         {"", ".", "1,5", "1.5f", "inf", "nan", "0x1p3", "1e", "1e+", "e5", "1e39", "--1", "1.2.3"})
        EXPECT_EQ(Text::ParseFloat(bad), std::nullopt) << bad;
    // Past the largest double, about 1.8e308, the answer is no value instead of infinity. The next
    // line shows that 1e39, refused above as a float, still fits a double.
    EXPECT_EQ(Text::ParseDouble("1e309"), std::nullopt);
    EXPECT_EQ(Text::ParseDouble("1e39"), 1e39);
}

TEST(Text, SplitKeepsEmptyPiecesUnlessAsked) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Text::Split("a,b,c", ','), (V{"a", "b", "c"}));
    // A separator at the end leaves one last empty piece, so three commas give four pieces.
    EXPECT_EQ(Text::Split("a,,b,", ','), (V{"a", "", "b", ""}));
    EXPECT_EQ(Text::Split("a,,b,", ',', true), (V{"a", "b"}));
    EXPECT_EQ(Text::Split("", ','), (V{""}));
    EXPECT_EQ(Text::Split("one\r\ntwo\r\n", "\r\n"), (V{"one", "two", ""}));
    // An empty separator splits nothing and returns the text whole.
    EXPECT_EQ(Text::Split("abc", ""), (V{"abc"}));
    EXPECT_EQ(Text::Split("меч;щит", ';'), (V{"меч", "щит"}));
    EXPECT_EQ(Text::Join({"a", "", "b"}, ", "), "a, , b");
}

TEST(Text, TrimAndReplace) {
    EXPECT_EQ(Text::Trim("  a b \t\r\n"), "a b");
    EXPECT_EQ(Text::Trim(kNbsp + " x" + kNbsp), "x");
    EXPECT_EQ(Text::Trim(" \t "), "");
    EXPECT_EQ(Text::TrimStart("  a "), "a ");
    EXPECT_EQ(Text::TrimEnd("  a "), "  a");
    EXPECT_EQ(Text::Trim("\xC2"), "\xC2") << "half a no-break space is kept";

    EXPECT_EQ(Text::Replace("a-b-c", "-", "+"), "a+b+c");
    // The search goes on after the inserted text. Rescanning it would find the new "a" again and
    // never finish.
    EXPECT_EQ(Text::Replace("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(Text::Replace("abc", "", "x"), "abc");
    // The input holds a backslash followed by the letter n, and the result a real line break.
    EXPECT_EQ(Text::Replace("\\n line", "\\n", "\n"), "\n line");
    EXPECT_TRUE(Text::StartsWith("level001", "level"));
    EXPECT_FALSE(Text::StartsWith("lev", "level"));
    EXPECT_TRUE(Text::EndsWith("sword.bin", ".bin"));
    EXPECT_TRUE(Text::Contains("abc", "b"));
}

TEST(Text, ToLowerCoversLatinAndCyrillic) {
    EXPECT_EQ(Text::ToLower("ПРИВЕТ"), "привет");
    EXPECT_EQ(Text::ToLower("ЁЖИК Її Ґґ Ђ"), "ёжик її ґґ ђ");
    EXPECT_EQ(Text::ToLower("Hello WORLD 123"), "hello world 123");
    // The multiplication sign sits among the Latin-1 capitals but has no lower case. Adding the
    // usual 0x20 to it would give a division sign.
    EXPECT_EQ(Text::ToLower("ÀÉÎÕÜ ß ×Þ"), "àéîõü ß ×þ");
    EXPECT_EQ(Text::ToLower("ŁÓDŹ ŽĽ Ÿ"), "łódź žľ ÿ");
    EXPECT_EQ(Text::ToLower("日本 ✓"), "日本 ✓");
    // 0xD0 starts a two-byte Cyrillic letter, but Z cannot continue one, so Z is still lowered by
    // itself.
    EXPECT_EQ(Text::ToLower("A\xFF\xD0Z"), "a\xFF\xD0z") << "malformed bytes pass through";
}

TEST(TextFile, ListsMatchingFilesInNameOrder) {
    TempFolder folder;
    for (const char* name : {"b.txt", "a.txt", "c.txt.bak", "notes.md", ".txt", "a.b.txt"})
        TempFolder::Write(folder / name, "x");
    std::filesystem::create_directory(folder / "sub.txt");  // a folder, not a file
    std::filesystem::create_directory(folder / "deeper");
    TempFolder::Write(folder / "deeper/d.txt", "x");  // not directly in the folder
    // Names sort by character, so "a.b.txt" precedes "a.txt" because b comes before t. A file
    // named just ".txt" is left out.
    std::vector<std::string> expected{folder / "a.b.txt", folder / "a.txt", folder / "b.txt"};
    EXPECT_EQ(TextFile::List(folder.path(), ".txt"), expected);
    EXPECT_EQ(TextFile::Read(folder / "a.txt"), "x");

    LogCapture log;
    EXPECT_TRUE(TextFile::List(folder / "missing", ".txt").empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "missing: cannot be listed"));
    EXPECT_FALSE(TextFile::Read(folder / "missing.txt"));
}

// The limit is inclusive: ten bytes pass with a limit of 10 and fail with 9. Each refusal gives
// its reason through the last argument.
TEST(TextFile, ReadRefusesFoldersDevicesAndFilesPastTheLimit) {
    TempFolder folder;
    TempFolder::Write(folder / "ten.txt", "0123456789");
    std::filesystem::create_directory(folder / "dir.txt");
    struct Case {
        std::string path;
        size_t limit;
        const char* why;  // empty: read
    };
    const Case cases[] = {
        {folder / "ten.txt", 10, ""},
        {folder / "ten.txt", 9, "is larger than 9 bytes"},
        {folder / "dir.txt", 100, "is a folder, not a file"},
        {"/dev/zero", 100, "is not a regular file"},  // would never end
        {folder / "missing.txt", 100, "cannot be read"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a successful read must leave it empty to match.
        std::string why;
        std::optional<std::string> text = TextFile::Read(c.path, c.limit, &why);
        EXPECT_EQ(text.has_value(), *c.why == '\0') << c.path;
        EXPECT_EQ(why, c.why) << c.path;
    }
}

TEST(Text, EscapeKeepsTextAndShowsControlBytes) {
    // A backslash is doubled so that an escape in the output cannot be confused with text that
    // already looked like one. The "31m" literal is separate because the compiler would otherwise
    // read its digits as part of \x9B. The last row is cut after 80 characters.
    const std::pair<std::string, std::string> cases[] = {
        {"Money=7", "Money=7"},
        {"\x1b[2J", "\\x1B[2J"},
        {"a\\b", "a\\\\b"},
        {"новый\t", "новый\\x09"},
        {"\xC2\x9B"
         "31m",
         "\\xC2\\x9B31m"},  // the one-byte CSI of 8-bit terminals
        {"\xFF\xC0\x80", "\\xFF\\xC0\\x80"},
        {std::string(100, 'x'), std::string(80, 'x') + "..."},
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(Text::Escape(text), shown);
}
