// Shows the coin balance in its four places, stores it, and flies coins to the coin counter.
#pragma once

#include <cstdint>
#include <vector>

#include "core/SingletonComponent.h"

namespace engine {
class Element;
}

namespace Lexilink {

class CoinController : public SingletonComponent<CoinController> {
public:
    // Set in the scene: the four labels that show the balance (any may be absent), the coin
    // counter that flying coins reach, their layer and template, and the timings.
    engine::Element* coinsText = nullptr;
    engine::Element* coinsText_2 = nullptr;
    engine::Element* coinsText_3 = nullptr;
    engine::Element* coinsText_4 = nullptr;
    engine::Element* animateTo = nullptr;
    engine::Element* animationContainer = nullptr;
    engine::Element* coinPrefab = nullptr;
    float animationDuration = 0.5f;
    float delayBetweenCoins = 0.1f;

    // Shows the balance everywhere, logs it and stores it under "Coins".
    virtual void SetCoinsText(int32_t coins);
    // The balance the labels show now.
    int32_t shownCoins() const { return shownCoins_; }

    // Flies one coin from each rectangle to the counter, delayBetweenCoins apart.
    virtual void AnimateCoins(int32_t fromCoinAmount, int32_t toCoinAmount, const std::vector<engine::Element*>& fromRects);
    virtual void AnimateCoin(engine::Element* coinRectTransform, float startDelay, int32_t setCoinAmountTextTo);

private:
    int32_t shownCoins_ = 0;
};

}  // namespace Lexilink
