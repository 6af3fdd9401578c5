// The desktop game's command line. Built into sabre-desktop-tests; empty in the unit tests.
#ifdef SABRE_DESKTOP_TESTS
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DesktopOptions.h"

namespace {
// Runs the parser as a program start would: the program name goes in as the first argument,
// followed by the flags. Returns the parser's verdict; after a refusal the reason is in
// options.error.
bool Parse(std::vector<std::string> args, DesktopOptions& options) {
    args.insert(args.begin(), "sabre");
    std::vector<char*> argv;
    // Pointers are taken after the insertion above, which may move the strings. They point into
    // `args`, which lives until the parser has returned.
    for (std::string& a : args) argv.push_back(a.data());
    return options.Parse(static_cast<int>(argv.size()), argv.data());
}
}  // namespace

TEST(DesktopOptionsTest, ReadsEveryFlag) {
    DesktopOptions o;
    ASSERT_TRUE(Parse({"--save", "/tmp/s",  "--size", "390x844", "--fullscreen",   "--lang",
                       "ru",     "--ads",   "fail",   "--input", "in.txt",         "--screenshot",
                       "a.png",  "--at",    "2.5",    "--dev",   "--bench-frames", "300",
                       "--set",  "Level=8", "--msaa", "4"},
                      o))
        << o.error;
    EXPECT_EQ(o.saveFolder, "/tmp/s");
    EXPECT_EQ(o.width, 390);
    EXPECT_EQ(o.height, 844);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.language, "ru");
    EXPECT_EQ(o.services.ads.mode, AdMode::Fail);
    EXPECT_FALSE(o.services.ads.autoClose);  // cards wait for a click in a window
    EXPECT_EQ(o.inputScript, "in.txt");
    EXPECT_EQ(o.screenshot, "a.png");
    EXPECT_FLOAT_EQ(o.screenshotAt, 2.5f);
    EXPECT_TRUE(o.dev);
    EXPECT_EQ(o.benchFrames, 300);
    // Stops the test here if the list is not exactly one long, since the next lines index into it.
    ASSERT_EQ(o.sets.size(), 1u);
    EXPECT_EQ(o.sets[0].first, "Level");
    EXPECT_EQ(o.sets[0].second, 8);
    EXPECT_EQ(o.msaa, 4);
}

// A bot cannot see the overlay's cards: with one they close and answer by themselves.
TEST(DesktopOptionsTest, ABotPlaysWithCardsThatCloseThemselves) {
    DesktopOptions o;
    ASSERT_TRUE(Parse({"--bot", "aim", "--levels", "3", "--spend", "all", "--bot-seed", "7",
                       "--record", "s.session"},
                      o))
        << o.error;
    EXPECT_EQ(o.bot.name, "aim");
    EXPECT_EQ(o.bot.levels, 3);
    EXPECT_EQ(o.bot.spend, BotSpend::All);
    EXPECT_EQ(o.bot.seed, 7u);
    EXPECT_EQ(o.recordFile, "s.session");
    // No ad or consent flag was given, so both of these settings come from --bot alone.
    EXPECT_TRUE(o.services.ads.autoClose);
    EXPECT_EQ(o.services.consent.autoAnswer, ConsentAnswer::Accept);
    DesktopOptions player;
    // The consent answer stands before --bot on purpose: the bot's own default of accepting must
    // not replace an answer already given.
    ASSERT_TRUE(Parse({"--consent", "decline", "--bot", "hold"}, player));
    EXPECT_EQ(player.services.consent.autoAnswer, ConsentAnswer::Decline);
}

TEST(DesktopOptionsTest, DefaultsToAPortraitWindow) {
    DesktopOptions o;
    ASSERT_TRUE(Parse({}, o));
    EXPECT_EQ(o.width, 540);
    EXPECT_EQ(o.height, 960);
    EXPECT_TRUE(o.screenshot.empty());
    // Zero is refused as a value for --bench-frames, so it can stand for no benchmark asked for.
    EXPECT_EQ(o.benchFrames, 0);
}

// Each refusal names the option and what it takes, and shows the value escaped.
TEST(DesktopOptionsTest, RefusesMalformedValuesWithAReason) {
    struct Case {
        std::vector<std::string> args;
        // A fragment the error must contain. Where it is just the option's name, the test checks
        // which option refused but not the wording.
        const char* message;
    };
    // Besides plain nonsense, the rows cover values that slip through careless parsing: trailing
    // text as in 540x960x2, numbers too large for their type, and nan, which is neither below 0
    // nor above 3600 and so passes a check that only looks for values outside the range. Keys are
    // case-sensitive, and a near miss such as money brings a suggestion.
    const Case cases[] = {
        {{"--size", "540"}, "--size wants WxH"},
        {{"--size", "540x"}, "--size"},
        {{"--size", "10x10"}, "from 64 to 8192"},
        {{"--size", "540x960x2"}, "--size"},
        {{"--size", "99999999999x960"}, "--size"},
        {{"--at", "soon"}, "--at wants seconds from 0 to 3600"},
        {{"--at", "-1"}, "--at"},
        {{"--at", "nan"}, "--at"},
        {{"--at", "1e308"}, "--at"},
        {{"--bench-frames", "0"}, "--bench-frames"},
        {{"--bench-frames", "1e3"}, "--bench-frames"},
        {{"--ads", "sometimes"}, "--ads"},
        {{"--set", "Level"}, "--set: expected KEY=VALUE"},
        {{"--set", "=3"}, "--set"},
        {{"--set", "Level=x"}, "--set"},
        {{"--set", "Money=99999999999"}, "from -2147483648 to 2147483647"},
        {{"--set", "money=7"}, "did you mean Money?"},
        {{"--msaa", "-2"}, "--msaa"},
        {{"--msaa", "3"}, "--msaa wants a sample count of 0, 2, 4 or 8, not '3'"},
        {{"--lang", "en\x1b[2J"}, "--lang wants a language code"},
        {{"--save"}, "--save needs a value"},
        {{"--remote-config", "/no/such/file"}, "--remote-config"},
        {{"--remote-config", "/tmp"}, "is a folder"},
        {{"--ad-countdown", "0x10"}, "--ad-countdown"},
        {{"--fly\x1b[31m"}, "unknown option '--fly\\x1B[31m'"},
        {{"--bot", "fly"}, "--bot wants idle, hold, sweep or aim, not 'fly'"},
        {{"--levels", "0"}, "--levels wants a level count"},
        {{"--levels", "99999999999"}, "--levels"},
        {{"--bot-seed", "-1"}, "--bot-seed wants a seed"},
        {{"--spend", "most"}, "--spend wants none, upgrades or all"},
        {{"--bot", "aim\x1b"}, "--bot wants idle, hold, sweep or aim, not 'aim\\x1B'"},
        {{"--levels", "99999999"}, "--levels wants a level count from 1 to 1000000"},
        {{"--record", ""}, "--record wants a file name"},
    };
    for (const Case& c : cases) {
        DesktopOptions o;
        // Some rows hold an option with no value, so the second element is read only when there is
        // one.
        std::string shown = c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : "");
        EXPECT_FALSE(Parse(c.args, o)) << shown;
        EXPECT_NE(o.error.find(c.message), std::string::npos) << shown << ": " << o.error;
        // A raw escape character would be acted on by the terminal that prints the error, so it
        // may appear only in its spelled-out form, \x1B.
        EXPECT_EQ(o.error.find('\x1b'), std::string::npos) << o.error;
    }
}
#endif
