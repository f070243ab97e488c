// What the game needs of the coin counter: to show a balance and to fly coins to it.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {
class Element;
}

namespace Lexilink {

class CoinDisplay {
public:
    // Shows the balance everywhere, logs it and stores it under "Coins".
    virtual void SetCoinsText(int32_t coins) = 0;
    // Flies one coin from each rectangle to the counter.
    virtual void AnimateCoins(int32_t fromCoinAmount, int32_t toCoinAmount,
                              const std::vector<engine::Element*>& fromRects) = 0;

protected:
    ~CoinDisplay() = default;
};

}  // namespace Lexilink
