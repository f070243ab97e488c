/*
 * Checks that a LogCapture records the lines logged while it exists, by level and text, and that
 * nested captures do not take lines from each other.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"

using namespace engine;

TEST(LogCapture, RecordsLevelAndTextOfEachLine) {
    LogCapture capture;
    Log::Info("[Loader] started");
    Log::Warning("[Loader] missing picture Backgrounds/x");
    EXPECT_TRUE(capture.Contains("missing picture", LogLevel::Warning));
    EXPECT_FALSE(capture.Contains("missing picture", LogLevel::Error));
    EXPECT_EQ(capture.Count(LogLevel::Info), 1u);
}

TEST(LogCapture, NestedCapturesBothSeeLines) {
    LogCapture outer;
    {
        LogCapture inner;
        Log::Error("boom");
        EXPECT_TRUE(inner.Contains("boom", LogLevel::Error));
    }
    Log::Error("after");
    // Both errors count: "boom" also went to inner, "after" came once inner was gone.
    EXPECT_EQ(outer.Count(LogLevel::Error), 2u);
}
