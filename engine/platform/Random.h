// Seedable uniform random numbers; the same seed gives the same sequence on every run.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    // Seeded from the operating system's entropy.
    Random();
    explicit Random(std::uint64_t seed);

    void SetSeed(std::uint64_t seed);
    std::uint64_t seed() const { return seed_; }

    // Uniform integer in [lo, hiExclusive); lo when the range is empty.
    int Range(int lo, int hiExclusive);
    // Uniform float in [lo, hi]; lo when hi <= lo.
    float Range(float lo, float hi);
    // Uniform float in [0, 1).
    float Value();
    // Raw 64 random bits.
    std::uint64_t Next() { return engine_(); }

private:
    std::uint64_t seed_;
    std::mt19937_64 engine_;
};

}  // namespace engine
