// Per-frame times of the frame loop: the main thread's CPU time and the wall-clock time of each
// frame, kept as fine histograms so that a run of a million frames costs no more memory than one
// of ten. Answers the count, the median, the 99th percentile and the slowest frame.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class FrameTimes {
public:
    // Histogram resolution and range: times past the last bucket still count, in it, and the
    // slowest frame is kept exactly.
    static constexpr std::int64_t kBucketMicros = 10;
    static constexpr std::size_t kBuckets = 10'000;  // up to 100 ms

    struct Summary {
        std::uint64_t count = 0;
        double medianMs = 0;
        double p99Ms = 0;
        double maxMs = 0;
        std::uint64_t maxFrame = 0;  // the frame number (Time::frameCount) of the slowest frame
    };

    // Records a frame, with whatever work was charged to it since the last one.
    void Record(std::uint64_t frame, std::int64_t cpuMicros, std::int64_t wallMicros);

    // Work done between frames on the frame's behalf (input handed over by a driver outside the
    // frame loop, where a window delivers it at the start of a frame) is timed by this scope and
    // counted in the next frame recorded. Nested scopes count once.
    class ChargeToNextFrame {
    public:
        explicit ChargeToNextFrame(FrameTimes& times);
        ~ChargeToNextFrame();
        ChargeToNextFrame(const ChargeToNextFrame&) = delete;
        ChargeToNextFrame& operator=(const ChargeToNextFrame&) = delete;

    private:
        FrameTimes& times_;
        bool outermost_;
        std::int64_t cpuStart_ = 0;
        std::int64_t wallStart_ = 0;
    };

    void Clear();
    Summary Cpu() const { return cpu_.Summarise(); }
    Summary Wall() const { return wall_.Summarise(); }

    // The calling thread's CPU time so far, in microseconds.
    static std::int64_t ThreadCpuMicros();
    // A monotonic clock in microseconds.
    static std::int64_t WallMicros();

private:
    struct Histogram {
        std::vector<std::uint32_t> buckets = std::vector<std::uint32_t>(kBuckets);
        std::uint64_t count = 0;
        std::int64_t maxMicros = -1;
        std::uint64_t maxFrame = 0;
        void Add(std::uint64_t frame, std::int64_t micros);
        Summary Summarise() const;
        // The time below which the given share of the frames fall, in milliseconds.
        double Quantile(double share) const;
    };
    Histogram cpu_;
    Histogram wall_;
    int chargeDepth_ = 0;
    std::int64_t chargedCpuMicros_ = 0;
    std::int64_t chargedWallMicros_ = 0;
};

}  // namespace engine
