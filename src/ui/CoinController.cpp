/*
 * Keeps the shown and the stored balance equal, and separately flies pooled coins to the counter.
 * SetCoinsText is the one path that changes the balance; the flights are decoration and touch
 * neither labels nor prefs. OnEnable has to make the pool before AnimateCoin can show anything,
 * and AnimateCoins only spreads the starts over time.
 */
#include "ui/CoinController.h"

#include <string>

#include "board/ObjectPool.h"
#include "board/UIAnimation.h"
#include "board/Utilities.h"
#include "core/CoinAmounts.h"
#include "engine/core/Element.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"

namespace Lexilink {

CoinController::CoinController() = default;
CoinController::~CoinController() = default;

void CoinController::OnEnable() {
    // Enabling again keeps the pool and the coins it holds. Without a template there is no pool,
    // and AnimateCoin returns at once.
    if (coinPool_ || !coinPrefab) return;
    coinPool_ = std::make_unique<ObjectPool>(*coinPrefab, 1, animationContainer);
}

void CoinController::SetCoinsText(int32_t balance) {
    // Labels, shownCoins_ and the stored value all take the clamped amount, so they cannot drift
    // apart.
    const int32_t coins = CoinAmounts::ClampBalance(balance);
    shownCoins_ = coins;
    for (engine::Text* label : {coinsText, coinsText_2, coinsText_3, coinsText_4})
        if (label) label->SetText(std::to_string(coins));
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
    // A null rectangle still uses up its turn: at 0.1 s apart, the third coin starts at 0.2 s even
    // if the second is missing.
    for (size_t i = 0; i < fromRects.size(); ++i)
        AnimateCoin(fromRects[i], delayBetweenCoins * static_cast<float>(i), 0);
}

void CoinController::AnimateCoin(engine::Element* coinRectTransform, float startDelay, int32_t setCoinAmountTextTo) {
    (void)setCoinAmountTextTo;  // the balance labels change only through SetCoinsText
    if (!coinPool_ || !coinRectTransform || !animateTo || !animationContainer) return;
    const engine::Element& from = *coinRectTransform;
    engine::Element& coin = coinPool_->GetObject();
    // Cover the source exactly, then move into the animation layer keeping the world position.
    coin.SetParent(from.parent(), false);
    // Anchors and position count from the parent, so these copies match the source only while both
    // share one parent.
    coin.SetAnchors(from.anchorMin(), from.anchorMax());
    coin.SetPivot(from.pivot());
    coin.SetSizeDelta(from.sizeDelta());
    coin.SetLocalScale(from.localScale());
    coin.SetAnchoredPosition(from.anchoredPosition());
    coin.SetParent(animationContainer, true);

    // The coin is now a child of the container, so the counter's place is converted into the
    // container's space.
    const engine::Vec2 target = Utilities::SwitchToRectTransform(*animateTo, *animationContainer);
    const engine::Vec2 size = animateTo->size();
    ObjectPool* pool = coinPool_.get();
    auto start = [&coin, pool, startDelay, this](UIAnimation::Type type, float to) {
        const float current = 0;  // the start value is read when the animation plays
        UIAnimation& animation = UIAnimation::CreateAnimation(type, coin, /*useCurrentFrom=*/true, current, to,
                                                              animationDuration);
        animation.startDelay = startDelay;
        animation.style = UIAnimation::Style::EaseOut;
        animation.startOnFirstFrame = true;
        animation.OnAnimationFinished = [pool](engine::Element& element) { pool->ReturnObjectToPool(element); };
        animation.Play();
    };
    // All six run with the same delay and duration, so the coin arrives just as it reaches scale 1
    // and the counter's width and height.
    start(UIAnimation::Type::PositionX, target.x);
    start(UIAnimation::Type::PositionY, target.y);
    start(UIAnimation::Type::ScaleX, 1);
    start(UIAnimation::Type::ScaleY, 1);
    start(UIAnimation::Type::Width, size.x);
    start(UIAnimation::Type::Height, size.y);
}

}  // namespace Lexilink
