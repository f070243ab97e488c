#include "core/CoinController.h"

#include <string>

#include "engine/core/Element.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace Lexilink {

void CoinController::SetCoinsText(int32_t coins) {
    shownCoins_ = coins;
    // The labels' drawn text comes with the interface toolkit's text component; until a label
    // carries one, its element is marked changed so the renderer picks the new figure up.
    for (engine::Element* label : {coinsText, coinsText_2, coinsText_3, coinsText_4})
        if (label) label->Touch();
    engine::Log::Info("Coin = " + std::to_string(coins));
    if (engine::Platform* platform = engine::Platform::Current()) {
        platform->prefs().SetInt("Coins", coins);
        platform->prefs().Save();
    }
}

void CoinController::AnimateCoins(int32_t fromCoinAmount, int32_t toCoinAmount,
                                  const std::vector<engine::Element*>& fromRects) {
    (void)fromCoinAmount;
    (void)toCoinAmount;
    for (size_t i = 0; i < fromRects.size(); ++i)
        AnimateCoin(fromRects[i], delayBetweenCoins * static_cast<float>(i), 0);
}

void CoinController::AnimateCoin(engine::Element* coinRectTransform, float startDelay, int32_t setCoinAmountTextTo) {
    (void)coinRectTransform;
    (void)startDelay;
    (void)setCoinAmountTextTo;
}

}  // namespace Lexilink
