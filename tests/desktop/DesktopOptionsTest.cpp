// The desktop game's command line. Built into sabre-desktop-tests; empty in the unit tests.
#ifdef SABRE_DESKTOP_TESTS
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DesktopOptions.h"

namespace {
// Runs the parser on a hand-built command line. The arguments come in by value because argv holds
// pointers into these very strings, and "sabre" takes the program-name slot at index 0. It must be
// inserted before the pointers are gathered, since inserting can move the strings and leave
// earlier pointers dangling.
bool Parse(std::vector<std::string> args, DesktopOptions& options) {
    args.insert(args.begin(), "sabre");
    std::vector<char*> argv;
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
    // An assertion rather than an expectation, so an empty list ends the test before sets[0] is
    // read.
    ASSERT_EQ(o.sets.size(), 1u);
    EXPECT_EQ(o.sets[0].first, "Level");
    EXPECT_EQ(o.sets[0].second, 8);
    EXPECT_EQ(o.msaa, 4);
}

TEST(DesktopOptionsTest, DefaultsToAPortraitWindow) {
    DesktopOptions o;
    ASSERT_TRUE(Parse({}, o));
    EXPECT_EQ(o.width, 540);
    EXPECT_EQ(o.height, 960);
    EXPECT_TRUE(o.screenshot.empty());
    EXPECT_EQ(o.benchFrames, 0);
}

TEST(DesktopOptionsTest, RefusesMalformedValuesWithAReason) {
    // Each row breaks one rule: a missing or extra part (540x, 540x960x2), a well-formed size that
    // is still refused (10x10), a number with trailing text (1e3 must not pass as 1), an empty key
    // (=3), a flag without its value (--save), an unreadable file or an unknown flag.
    const std::vector<std::vector<std::string>> bad = {
        {"--size", "540"},
        {"--size", "540x"},
        {"--size", "10x10"},
        {"--size", "540x960x2"},
        {"--at", "soon"},
        {"--at", "-1"},
        {"--bench-frames", "0"},
        {"--bench-frames", "1e3"},
        {"--ads", "sometimes"},
        {"--set", "Level"},
        {"--set", "=3"},
        {"--set", "Level=x"},
        {"--msaa", "-2"},
        {"--save"},
        {"--remote-config", "/no/such/file"},
        {"--fly"},
    };
    for (const auto& args : bad) {
        // Fresh options for each row, so an error text left by the previous row cannot satisfy the
        // check.
        DesktopOptions o;
        EXPECT_FALSE(Parse(args, o)) << args[0] << (args.size() > 1 ? " " + args[1] : "");
        EXPECT_FALSE(o.error.empty()) << args[0];
    }
}
#endif
