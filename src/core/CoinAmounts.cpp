/*
 * Handles coin amounts that arrive from outside in two ways: InRange turns away a value beyond its
 * limits, while CheckedBalance always yields a usable balance.
 */
#include "core/CoinAmounts.h"

#include "engine/core/Log.h"

namespace Lexilink::CoinAmounts {

std::optional<int32_t> InRange(int64_t value, int32_t min, int32_t max, std::string_view what) {
    if (value >= min && value <= max) return static_cast<int32_t>(value);
    engine::Log::Warning("[Coins] " + std::string(what) + " of " + std::to_string(value) + " is outside " +
                         std::to_string(min) + " … " + std::to_string(max) + "; refused");
    return std::nullopt;
}

int32_t CheckedBalance(int64_t stored, std::string_view where) {
    const int32_t balance = ClampBalance(stored);
    // The comparison is made in 64 bits, so any clamping shows: -5 becomes 0 and 1,000,000,000
    // becomes 999,999,999, each with a warning.
    if (balance != stored)
        engine::Log::Warning("[Coins] The balance " + std::to_string(stored) + " read from " + std::string(where) +
                             " is outside 0 … " + std::to_string(kMaxBalance) + "; using " + std::to_string(balance));
    return balance;
}

}  // namespace Lexilink::CoinAmounts
