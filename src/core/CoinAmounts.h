// The bounds every coin amount lives within. The balance is a 32-bit number on disk and on the
// screen; amounts that come from outside the game (the back-end's grants and title data, the
// cached economy in the preference store, a save file) are checked against these before they
// touch it, and every change of the balance is worked out in 64 bits and brought back into range,
// so no path can wrap it or take it below zero.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Lexilink::CoinAmounts {

// The largest balance a player can hold: far above anything play can earn, far below 2^31.
inline constexpr int32_t kMaxBalance = 999'999'999;
// The largest single grant the operators can make through the back-end.
inline constexpr int32_t kMaxGrant = 1'000'000;
// The largest price or reward of the game economy.
inline constexpr int32_t kMaxEconomyValue = 100'000;
// Interstitial intervals, in completed levels.
inline constexpr int32_t kMinAdInterval = 1;
inline constexpr int32_t kMaxAdInterval = 100'000;

// `balance` brought into 0 … kMaxBalance.
inline int32_t ClampBalance(int64_t balance) {
    if (balance < 0) return 0;
    if (balance > kMaxBalance) return kMaxBalance;
    return static_cast<int32_t>(balance);
}

// `value` when it lies within min … max; otherwise nothing, and a warning that names `what`
// and says the value is refused.
std::optional<int32_t> InRange(int64_t value, int32_t min, int32_t max, std::string_view what);

// A stored balance read at start: kept when in range, brought into range with a warning otherwise.
int32_t CheckedBalance(int64_t stored, std::string_view where);

}  // namespace Lexilink::CoinAmounts
