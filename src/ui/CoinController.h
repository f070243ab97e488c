// Shows the coin balance in its four places, stores it, and flies coins to the coin counter.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/CoinDisplay.h"
#include "core/SingletonComponent.h"

namespace engine {
class Element;
class Text;
}  // namespace engine

namespace Lexilink {

class ObjectPool;

class CoinController : public SingletonComponent<CoinController>, public CoinDisplay {
public:
    // Set in the scene: the four labels that show the balance (any may be absent), the coin
    // counter that flying coins reach, their layer and template, and the timings.
    engine::Text* coinsText = nullptr;
    engine::Text* coinsText_2 = nullptr;
    engine::Text* coinsText_3 = nullptr;
    engine::Text* coinsText_4 = nullptr;
    engine::Element* animateTo = nullptr;
    engine::Element* animationContainer = nullptr;
    engine::Element* coinPrefab = nullptr;
    float animationDuration = 0.5f;
    float delayBetweenCoins = 0.1f;

    CoinController();
    ~CoinController() override;

    // Makes the coin pool the first time the controller becomes active.
    void OnEnable() override;

    // Shows the balance everywhere, logs it and stores it under "Coins".
    void SetCoinsText(int32_t coins) override;
    // The balance the labels show now.
    int32_t shownCoins() const { return shownCoins_; }

    // Flies one coin from each rectangle to the counter, delayBetweenCoins apart.
    void AnimateCoins(int32_t fromCoinAmount, int32_t toCoinAmount, const std::vector<engine::Element*>& fromRects) override;
    virtual void AnimateCoin(engine::Element* coinRectTransform, float startDelay, int32_t setCoinAmountTextTo);

    ObjectPool* coinPool() const { return coinPool_.get(); }

private:
    int32_t shownCoins_ = 0;
    std::unique_ptr<ObjectPool> coinPool_;
};

}  // namespace Lexilink
