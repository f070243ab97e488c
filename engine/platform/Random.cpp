#include "engine/platform/Random.h"

#include <algorithm>

namespace engine {
namespace {
std::uint64_t EntropySeed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}
}  // namespace

Random::Random() : Random(EntropySeed()) {}

Random::Random(std::uint64_t seed) : seed_(seed), engine_(seed) {}

void Random::SetSeed(std::uint64_t seed) {
    seed_ = seed;
    engine_.seed(seed);
}

int Random::Range(int lo, int hiExclusive) {
    if (hiExclusive <= lo) return lo;
    // Rejection sampling instead of std::uniform_int_distribution, whose algorithm differs
    // between standard libraries: a seed must replay the same game everywhere.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hiExclusive) - lo);
    const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % span + 1) % span;
    std::uint64_t bits;
    do bits = engine_();
    while (bits > limit);
    return static_cast<int>(static_cast<std::int64_t>(lo) + static_cast<std::int64_t>(bits % span));
}

float Random::Value() {
    // The top 24 bits fill a float's mantissa exactly, so 1.0 can never come out.
    return static_cast<float>(engine_() >> 40) * (1.0f / 16777216.0f);
}

float Random::Range(float lo, float hi) {
    if (!(hi > lo)) return lo;
    const float r = static_cast<float>(engine_() >> 40) * (1.0f / 16777215.0f);
    return std::clamp(lo + (hi - lo) * r, lo, hi);
}

}  // namespace engine
