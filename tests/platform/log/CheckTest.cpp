/*
 * Exercises failed checks in both modes: fatal, where the process aborts with the message, and
 * non-fatal, where the message is logged and the code goes on. The death tests rely on fatal mode
 * being on, and the release test switches it off through a guard object.
 */
#include "platform/log/Check.h"

#include <gtest/gtest.h>

#include "platform/log/Log.h"

namespace {
// Checks as a release build makes them, for the length of a test.
struct NonFatal {
    NonFatal() { Check::setFatal(false); }
    // Runs even when a failed ASSERT leaves the test early, so later tests find fatal mode on
    // again.
    ~NonFatal() { Check::setFatal(true); }
};

// Keeps the check at one source place, so repeated calls count as the same failure.
void MissingPanel() { SABRE_CHECK(false, "Screen has no panel: wire it in content/Screens.cpp"); }
}  // namespace

TEST(CheckDeathTest, AFailedCheckAbortsWithTheFixInItsMessage) {
    EXPECT_DEATH(MissingPanel(), "Screen has no panel: wire it in content/Screens.cpp");
    int* none = nullptr;
    EXPECT_DEATH(Check::Wired("Chest", "content/Rewards.cpp", {{"lid", none}}),
                 "Chest has no lid: wire it in content/Rewards.cpp");
}

TEST(Check, ReleaseLogsEachPlaceOnceAndGoesOn) {
    NonFatal release;
    LogCapture capture;
    SABRE_CHECK(true, "never written");
    for (int i = 0; i < 3; ++i) MissingPanel();
    int present = 1;
    int* none = nullptr;
    for (int i = 0; i < 2; ++i)
        Check::Wired("Chest", "content/Rewards.cpp",
                     {{"lid", none}, {"key", &present}, {"gem", none}});
    // Three calls of MissingPanel give one line; two rounds of Wired give one each for lid and
    // gem.
    ASSERT_EQ(capture.lines().size(), 3u);
    EXPECT_EQ(capture.lines()[0].level, LogLevel::Error);
    EXPECT_TRUE(capture.Contains("CheckTest.cpp:"));
    EXPECT_TRUE(capture.Contains("Screen has no panel: wire it in content/Screens.cpp"));
    EXPECT_TRUE(capture.Contains("Chest has no lid"));
    EXPECT_TRUE(capture.Contains("Chest has no gem"));
    EXPECT_FALSE(capture.Contains("key"));
}
