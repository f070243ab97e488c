// What the game controller needs of the game economy held with the cloud player data: the
// prices and rewards it charges and pays, and the coins granted through the back-end.
#pragma once

#include <cstdint>

namespace Lexilink {

enum class CoinPrice { Hint, MultiHint, ExtraWord, AwardCoins };

class CoinEconomy {
public:
    // The value the economy holds now (its code default until the back-end replaces it).
    virtual int32_t Price(CoinPrice price) const = 0;
    // Whether coins granted through the back-end wait to be paid.
    virtual bool HasWaitingCoins() const = 0;
    // The waiting coins, taken out of the store; the caller pays them before the preference
    // store is saved again, so the payment and the removal land together.
    virtual int32_t TakeWaitingCoins() = 0;

    // The code defaults, for a scene without the economy.
    static constexpr int32_t DefaultPrice(CoinPrice price) {
        switch (price) {
            case CoinPrice::Hint: return 100;
            case CoinPrice::MultiHint: return 300;
            case CoinPrice::ExtraWord: return 30;
            case CoinPrice::AwardCoins: return 1;
        }
        return 0;
    }

protected:
    ~CoinEconomy() = default;
};

}  // namespace Lexilink
