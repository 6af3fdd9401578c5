/*
 * Logs through the static Log calls while a LogCapture is in scope, then reads back what it
 * collected: level and text in order, nesting of captures, and filtering by minimum level.
 */
#include <gtest/gtest.h>

#include "platform/log/Log.h"

TEST(Log, CaptureCollectsLinesWithTheirLevel) {
    LogCapture capture;
    Log::Info("loaded 3 levels");
    Log::Warning("no sound device");
    Log::Error("save failed: disk full");
    // An ASSERT, since indexing [1] below needs the lines to exist.
    ASSERT_EQ(capture.lines().size(), 3u);
    EXPECT_EQ(capture.lines()[1].level, LogLevel::Warning);
    EXPECT_EQ(capture.lines()[1].text, "no sound device");
    EXPECT_TRUE(capture.Contains("disk full"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "disk full"));
    EXPECT_FALSE(capture.Contains(LogLevel::Info, "disk full"));
    capture.Clear();
    EXPECT_TRUE(capture.lines().empty());
}

TEST(Log, NestedCaptureRestoresTheOuterOne) {
    LogCapture outer;
    {
        LogCapture inner;
        Log::Info("inner");
        EXPECT_TRUE(inner.Contains("inner"));
    }
    // The inner capture has gone out of scope, so this line reaches the outer one, which never
    // received "inner".
    Log::Info("outer");
    ASSERT_EQ(outer.lines().size(), 1u);
    EXPECT_EQ(outer.lines()[0].text, "outer");
}

TEST(Log, MinimumLevelFiltersLowerLines) {
    LogCapture capture;
    Log::SetMinimumLevel(LogLevel::Warning);
    Log::Info("hidden");
    Log::Warning("shown");
    Log::SetMinimumLevel(LogLevel::Info);
    Log::Info("shown again");
    // "shown" and "shown again"; the filtered line is not kept for later when the level drops
    // back.
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_FALSE(capture.Contains("hidden"));
}
