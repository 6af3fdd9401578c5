/*
 * Checks the JSON value type from both ends: text parsed into values, and values built in code and
 * dumped as text. Many tests join the two by parsing what was dumped and comparing it with the
 * original, so equality matters as much as the text. The rest pin down refusals, where a parse
 * gives no value and fills a JsonError with a position and message, and the fallbacks returned
 * when a value is read as the wrong type.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "platform/json/Json.h"

namespace {
// Parses text that has to be valid. A failure is recorded with EXPECT because ASSERT returns
// without a value and so cannot be used here; the default Json lets the calling test run on.
Json MustParse(const std::string& text) {
    JsonError error;
    auto value = Json::Parse(text, &error);
    EXPECT_TRUE(value.has_value()) << text << " -> " << error.ToString();
    return value ? *value : Json();
}
}  // namespace

TEST(Json, BuiltLineKeepsMemberOrderAndRoundTrips) {
    Json line = Json::Object();
    line.Set("service", "game").Set("kind", "design").Set("id", "Player:Money:level001");
    // Simply widened to double, 0.1f would be about 0.100000001490116. FromFloat has to give the
    // double 0.1 for the line to read "ratio":0.1 and compare equal after parsing.
    line.Set("value", 2000).Set("ratio", Json::FromFloat(0.1f)).Set("on", true);
    line.Set("tags", Json::Array().Push("a").Push(nullptr).Push(-7));
    line.Set("value", 2500);  // replaces in place, keeps the position
    std::string text = line.Dump();
    EXPECT_EQ(text,
              R"({"service":"game","kind":"design","id":"Player:Money:level001","value":2500,)"
              R"("ratio":0.1,"on":true,"tags":["a",null,-7]})");
    EXPECT_EQ(MustParse(text), line);
}

TEST(Json, NumbersKeepIntegersExactAndDoublesShortest) {
    struct Case {
        const char* text;
        bool integer;
        const char* written;
    } cases[] = {
        {"0", true, "0"},
        {"-0", true, "0"},
        {"9223372036854775807", true, "9223372036854775807"},
        {"-9223372036854775808", true, "-9223372036854775808"},
        {"9223372036854775808", false, "9.223372036854776e+18"},  // one past: becomes a double
        {"2000.0", false, "2000"},
        {"0.1", false, "0.1"},
        {"-1.5e-3", false, "-0.0015"},
        {"1E+2", false, "100"},
        {"5e-324", false, "4.94065645841247e-324"},
    };
    for (const Case& c : cases) {
        Json value = MustParse(c.text);
        EXPECT_EQ(value.isInteger(), c.integer) << c.text;
        EXPECT_EQ(value.Dump(), c.written) << c.text;
        // Equality must hold across number kinds: 2000.0 is a double but is written "2000", which
        // reads back as an integer.
        EXPECT_EQ(MustParse(value.Dump()), value) << c.text;
    }
    // Doubles beyond the int64 range clamp to its limit, and fractions are cut towards zero, so
    // -2.9 gives -2, not -3. JSON has no way to write infinity, hence null.
    EXPECT_EQ(MustParse("1e300").asInt64(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(MustParse("-2.9").asInt64(), -2);
    EXPECT_EQ(Json(std::numeric_limits<double>::infinity()).Dump(), "null");
}

TEST(Json, StringEscapesAndUnicode) {
    Json value = MustParse(R"("a\"b\\c\/d\b\f\n\r\t\u0041\u00e9\u0416\u20ac\ud83d\ude00\u0000z")");
    const char expected[] = "a\"b\\c/d\b\f\n\r\tA\xC3\xA9\xD0\x96\xE2\x82\xAC\xF0\x9F\x98\x80\0z";
    // The expected text has a zero byte before its final z, so the length is passed explicitly;
    // without it the string would end there. The 1 taken off is the literal's own terminator.
    EXPECT_EQ(value.asString(), std::string(expected, sizeof expected - 1));
    // Raw UTF-8 passes through; control characters come back escaped.
    EXPECT_EQ(Json(std::string("\xD0\x96\x01\x1F\n", 5)).Dump(), "\"\xD0\x96\\u0001\\u001f\\n\"");
    EXPECT_EQ(MustParse(value.Dump()), value);
}

TEST(Json, WriterRepairsInvalidUtf8SoTheLineStillParses) {
    // In order: a byte that UTF-8 does not use, a sequence cut short, an overlong zero, an encoded
    // surrogate, and a code point past U+10FFFF. Each must leave at least one U+FFFD in the
    // output.
    const std::string broken[] = {"\xFF", "a\xC3", "\xC0\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80"};
    for (const std::string& s : broken) {
        std::string text = Json(s).Dump();
        ASSERT_TRUE(Json::Parse(text).has_value()) << text;
        EXPECT_NE(text.find("\xEF\xBF\xBD"), std::string::npos) << text;
    }
}

TEST(Json, MalformedTextGivesAnErrorWithItsPosition) {
    struct Case {
        const char* text;
        int line;
        int column;
        const char* fragment;
    } cases[] = {
        {"", 1, 1, "no value"},
        {"   ", 1, 4, "no value"},
        {"{\"a\": 1", 1, 8, "end of text"},
        {"{\"a\": \"tex", 1, 11, "end of text in a string"},
        {"[1, 2,]", 1, 7, "expected a value"},
        {"{\"a\":1,}", 1, 8, "string key"},
        {"{\"a\" 1}", 1, 6, "expected ':'"},
        {"[1 2]", 1, 4, "expected ',' or ']'"},
        {"{\n  \"a\": 1,\n  \"a\": 2\n}", 3, 3, "duplicate key"},
        {"\"\\x\"", 1, 2, "invalid escape"},
        {"\"\\u12g4\"", 1, 6, "hex digits"},
        {"\"\\ud800\"", 1, 2, "unpaired high surrogate"},
        {"\"\\ud800\\u0041\"", 1, 2, "unpaired high surrogate"},
        {"\"\\udc00\"", 1, 2, "unpaired low surrogate"},
        {"\"tab\there\"", 1, 5, "control character"},
        {"\"\xC3\x28\"", 1, 2, "invalid UTF-8"},
        {"\"\xE0\x80\xAF\"", 1, 2, "invalid UTF-8"},  // overlong '/'
        {"01", 1, 1, "leading zero"},
        {"-", 1, 2, "expected a digit"},
        {"1.", 1, 3, "after '.'"},
        {"1e", 1, 3, "exponent"},
        {"1e999", 1, 1, "out of range"},
        {"tru", 1, 1, "expected true"},
        {"nul", 1, 1, "expected null"},
        {"{} {}", 1, 4, "after the value"},
        {"// comment\n{}", 1, 1, "unexpected '/'"},
        {"'single'", 1, 1, "unexpected '''"},
        {"NaN", 1, 1, "unexpected 'N'"},
    };
    for (const Case& c : cases) {
        JsonError error;
        EXPECT_FALSE(Json::Parse(c.text, &error).has_value()) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text << " -> " << error.ToString();
        EXPECT_EQ(error.column, c.column) << c.text << " -> " << error.ToString();
        EXPECT_NE(error.message.find(c.fragment), std::string::npos)
            << c.text << " -> " << error.ToString();
    }
}

TEST(Json, EveryPrefixOfAValidTextFailsCleanly) {
    const std::string text = R"({"a":[1,-2.5e3,true,false,null,"\u00e9\ud83d\ude00x"],"b":{}})";
    ASSERT_TRUE(Json::Parse(text).has_value());
    for (size_t n = 0; n < text.size(); ++n) {
        JsonError error;
        // The object's closing brace is the last character, so no shorter cut can be complete. The
        // offset may equal n, the end of the prefix, but must not lie past it.
        EXPECT_FALSE(Json::Parse(text.substr(0, n), &error).has_value()) << n;
        EXPECT_LE(error.offset, n);
    }
}

TEST(Json, NestingIsLimited) {
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_TRUE(Json::Parse(nested(64)).has_value());
    JsonError error;
    EXPECT_FALSE(Json::Parse(nested(65), &error).has_value());
    EXPECT_NE(error.message.find("nesting deeper than 64"), std::string::npos);
    // Offsets count from 0, so 64 is the 65th bracket, the first one too deep.
    EXPECT_EQ(error.offset, 64u);
    // Far past the limit, with objects too: refused, not a stack overflow.
    std::string deep;
    // Each round opens an object and an array, which makes 200000 levels.
    for (int i = 0; i < 100000; ++i) deep += "{\"k\":[";
    EXPECT_FALSE(Json::Parse(deep).has_value());
    EXPECT_TRUE(Json::Parse(nested(3), nullptr, 3).has_value());
    EXPECT_FALSE(Json::Parse(nested(4), nullptr, 3).has_value());
}

TEST(Json, ReadingTheWrongTypeGivesTheFallback) {
    Json value = MustParse(R"({"n": 3, "s": "x", "list": [1]})");
    EXPECT_EQ(value.Find("s")->asInt64(-1), -1);
    EXPECT_EQ(value.Find("n")->asString(), "");
    EXPECT_EQ(value.Find("missing"), nullptr);
    // An index past the end gives a null value, whereas a missing key gives a null pointer, which
    // has to be tested before use.
    EXPECT_TRUE(value.Find("list")->at(5).isNull());
    EXPECT_EQ(value.at(0).asInt64(), 3);  // objects index their member values
    Json text("x");
    text.Set("k", 1).Push(2);  // builders do nothing on a non-container
    EXPECT_EQ(text.Dump(), "\"x\"");
}
