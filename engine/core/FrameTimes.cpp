/*
 * Sorts each frame's CPU and wall times into buckets of equal width and answers summaries from the
 * bucket counts. Record feeds both histograms and uses up the time that ChargeToNextFrame scopes
 * have added since the previous frame. Summaries are worked out anew from the counts at each
 * request. Nothing here locks, and the CPU clock is the calling thread's own, so a scope must
 * begin and end on the same thread.
 */
#include "engine/core/FrameTimes.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

namespace engine {

std::int64_t FrameTimes::ThreadCpuMicros() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000 + now.tv_nsec / 1000;
}

std::int64_t FrameTimes::WallMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void FrameTimes::Record(std::uint64_t frame, std::int64_t cpuMicros, std::int64_t wallMicros) {
    // A scope still open at this point adds its time when it ends, so that time goes to the
    // following frame.
    cpu_.Add(frame, cpuMicros + chargedCpuMicros_);
    wall_.Add(frame, wallMicros + chargedWallMicros_);
    chargedCpuMicros_ = chargedWallMicros_ = 0;
}

// chargeDepth_ is left alone, because scopes still open will lower it themselves when they end.
void FrameTimes::Clear() {
    cpu_ = Histogram{};
    wall_ = Histogram{};
    chargedCpuMicros_ = chargedWallMicros_ = 0;
}

FrameTimes::ChargeToNextFrame::ChargeToNextFrame(FrameTimes& times) : times_(times), outermost_(times.chargeDepth_++ == 0) {
    if (!outermost_) return;
    cpuStart_ = ThreadCpuMicros();
    wallStart_ = WallMicros();
}

FrameTimes::ChargeToNextFrame::~ChargeToNextFrame() {
    --times_.chargeDepth_;
    if (!outermost_) return;
    times_.chargedCpuMicros_ += ThreadCpuMicros() - cpuStart_;
    times_.chargedWallMicros_ += WallMicros() - wallStart_;
}

void FrameTimes::Histogram::Add(std::uint64_t frame, std::int64_t micros) {
    // A negative time would turn into a huge index in the unsigned cast below.
    micros = std::max<std::int64_t>(micros, 0);
    // 25 µs falls into bucket 2; 100,000 µs and more fall into bucket 9,999.
    const auto bucket = std::min<std::size_t>(static_cast<std::size_t>(micros / kBucketMicros), kBuckets - 1);
    ++buckets[bucket];
    ++count;
    // Among equally slow frames the first is kept. maxMicros starts at -1, so even a first frame
    // of 0 µs sets maxFrame.
    if (micros > maxMicros) {
        maxMicros = micros;
        maxFrame = frame;
    }
}

double FrameTimes::Histogram::Quantile(double share) const {
    if (count == 0) return 0;
    // The nearest-rank quantile: the smallest time with at least that share of frames at or below it.
    const auto rank = std::max<std::uint64_t>(1, static_cast<std::uint64_t>(std::ceil(share * static_cast<double>(count))));
    // With 5 frames and a share of 0.5 the rank is 3. If the third frame counted lies in bucket 2,
    // the answer is 0.025 ms, or 0.022 ms if the slowest frame took 22 µs.
    std::uint64_t seen = 0;
    for (std::size_t i = 0; i < kBuckets; ++i) {
        seen += buckets[i];
        if (seen >= rank) {
            // The bucket's middle, but never past the slowest frame seen.
            const double micros = std::min<double>(static_cast<double>(i * kBucketMicros) + kBucketMicros / 2.0,
                                                   static_cast<double>(maxMicros));
            return micros / 1000.0;
        }
    }
    return static_cast<double>(maxMicros) / 1000.0;
}

FrameTimes::Summary FrameTimes::Histogram::Summarise() const {
    Summary s;
    s.count = count;
    if (count == 0) return s;
    s.medianMs = Quantile(0.5);
    s.p99Ms = Quantile(0.99);
    s.maxMs = static_cast<double>(maxMicros) / 1000.0;
    s.maxFrame = maxFrame;
    return s;
}

}  // namespace engine
