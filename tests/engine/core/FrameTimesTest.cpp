#include "engine/core/FrameTimes.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(FrameTimes, SummarisesMedianPercentileAndTheSlowestFrame) {
    FrameTimes times;
    EXPECT_EQ(times.Cpu().count, 0u);
    EXPECT_EQ(times.Cpu().maxMs, 0);
    // Frames 1..200 taking 1..100 ms, twice each, the last (250 ms, past the
    // histogram's range) taking over from one of the 100 ms ones.
    for (std::uint64_t frame = 1; frame <= 200; ++frame) {
        const std::int64_t micros = frame == 200 ? 250'000 : static_cast<std::int64_t>((frame + 1) / 2) * 1000;
        times.Record(frame, micros, micros * 2);
    }
    const FrameTimes::Summary cpu = times.Cpu();
    EXPECT_EQ(cpu.count, 200u);
    EXPECT_NEAR(cpu.medianMs, 50, 0.01);
    EXPECT_NEAR(cpu.p99Ms, 99, 0.01);
    EXPECT_EQ(cpu.maxMs, 250);
    EXPECT_EQ(cpu.maxFrame, 200u);
    EXPECT_NEAR(times.Wall().medianMs, 100, 0.01);
    times.Clear();
    EXPECT_EQ(times.Cpu().count, 0u);
}

TEST(FrameTimes, WorkChargedBetweenFramesCountsInTheNextFrameOnce) {
    FrameTimes times;
    {
        FrameTimes::ChargeToNextFrame outer(times);
        FrameTimes::ChargeToNextFrame inner(times);  // nested: not counted twice
        const std::int64_t start = FrameTimes::ThreadCpuMicros();
        while (FrameTimes::ThreadCpuMicros() - start < 20'000) {
        }
    }
    times.Record(1, 1000, 1000);
    times.Record(2, 1000, 1000);
    EXPECT_EQ(times.Cpu().maxFrame, 1u);
    EXPECT_GE(times.Cpu().maxMs, 21);
    EXPECT_LT(times.Cpu().maxMs, 60);  // once, not twice
    EXPECT_GE(times.Wall().maxMs, 21);
}

}  // namespace
}  // namespace engine
