#pragma once
// The tools' one deterministic generator (splitmix64): the same seed gives the same levels and
// layouts on every machine and compiler, which std:: engines and distributions do not promise.
#include <cstdint>

namespace LexilinkTools {

// One splitmix64 step of z: a well-spread 64-bit hash of z.
constexpr uint64_t SplitMix64Hash(uint64_t z) {
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

struct SplitMix64 {
    uint64_t state;
    uint64_t Next() {
        const uint64_t out = SplitMix64Hash(state);
        state += 0x9E3779B97F4A7C15ull;
        return out;
    }
    // Uniform in [0, 1), from the top 53 bits.
    double Unit() { return double(Next() >> 11) / double(1ull << 53); }
};

}  // namespace LexilinkTools
