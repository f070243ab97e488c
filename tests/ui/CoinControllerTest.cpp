/*
 * Checks the coin balance, the extra-words counter and the coins that fly from a board square to
 * the counter. The fixture starts a platform and an engine, and one scene builder creates the
 * elements and wires the controllers by hand. Coins come from a pool, move over their own layer
 * and are deactivated when they land, so the flight test follows the active children of that layer
 * while it advances the clock.
 */
#include <gtest/gtest.h>

#include "board/ObjectPool.h"
#include "ui/CoinController.h"
#include "core/ExtraWords.h"
#include "engine/core/Element.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/platform/TempDir.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace Lexilink;

namespace {

class Coins : public ::testing::Test {
protected:
    // The platform is created before the engine and the scene is loaded last, so the pointers
    // below are filled before a test body runs. Preferences go to a temporary directory, which
    // keeps one test's balance out of the next.
    Coins() {
        engine::Platform::Options options;
        options.dataDirectory = dir.path();
        platform = std::make_unique<engine::Platform>(std::move(options));
        engine = std::make_unique<engine::Engine>();
        // The builder stores raw pointers to elements that the scene owns. They end with the
        // engine and must not be used after it is reset.
        engine->scenes().RegisterBuilder("Game", [this](engine::Scene& scene) {
            engine::Element& root = scene.root();
            root.SetSizeDelta({1080, 1920});
            auto& label = root.CreateChild("CoinsText");
            text = &label.AddComponent<engine::Text>();
            counterTarget = &root.CreateChild("CoinCounter");
            counterTarget->SetAnchoredPosition({300, 800});
            counterTarget->SetSizeDelta({60, 60});
            layer = &root.CreateChild("CoinLayer");
            layer->StretchToParent();
            prefab = &root.CreateChild("CoinPrefab");
            // The prefab is a pattern to copy and stays hidden. It also lies outside the coin
            // layer, so the search for flying coins does not find it.
            prefab->SetActive(false);
            board = &root.CreateChild("Board");
            square = &board->CreateChild("Square");
            square->SetAnchoredPosition({-200, -300});
            square->SetSizeDelta({90, 90});
            // The square is scaled and lies under another parent than the coins, so its start
            // position has to be carried over in world space; copying the anchored position would
            // not do in general.
            square->SetLocalScale(1.5f);

            coins = &root.CreateChild("Coins").AddComponent<CoinController>();
            coins->coinsText = text;
            coins->animateTo = counterTarget;
            coins->animationContainer = layer;
            coins->coinPrefab = prefab;
            coins->animationDuration = 0.5f;
            coins->delayBetweenCoins = 0.1f;

            auto& star = root.CreateChild("Star");
            fill = &star.AddComponent<engine::Image>();
            count = &root.CreateChild("Count").AddComponent<engine::Text>();
            extra = &root.CreateChild("ExtraWords").AddComponent<ExtraWords>();
            extra->extraWordsText = count;
            extra->filled_Star = fill;
        });
        engine->scenes().LoadSceneNow("Game");
    }
    // The engine is taken down while the platform still exists. The directory is declared before
    // both and is therefore destroyed after them.
    ~Coins() override {
        engine.reset();
        platform.reset();
    }
    engine::testing::TempDir dir;
    std::unique_ptr<engine::Platform> platform;
    std::unique_ptr<engine::Engine> engine;
    CoinController* coins = nullptr;
    ExtraWords* extra = nullptr;
    engine::Text *text = nullptr, *count = nullptr;
    engine::Image* fill = nullptr;
    engine::Element *counterTarget = nullptr, *layer = nullptr, *prefab = nullptr, *board = nullptr, *square = nullptr;
};

}  // namespace

TEST_F(Coins, BalanceIsShownAndStored) {
    coins->SetCoinsText(1234);
    EXPECT_EQ(text->text(), "1234");
    EXPECT_EQ(platform->prefs().GetInt("Coins"), 1234);
    // The balance must be flushed by SetCoinsText itself, not left for a later save.
    EXPECT_FALSE(platform->prefs().hasUnsavedChanges());
}

TEST_F(Coins, ExtraWordsCounterShowsTheCountAndFillsInThirtieths) {
    extra->SetNumExtraWordsFound(12);
    EXPECT_EQ(count->text(), "12");
    // A full star stands for thirty words, so 12 found words fill 12 / 30 = 0.4 of it.
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.4f);
}

TEST_F(Coins, FlyingCoinsStartOnTheirSquareEndOnTheCounterAndGoBackToThePool) {
    ASSERT_NE(coins->coinPool(), nullptr);
    // The square is listed twice, once for each coin, so both start from the same place and differ
    // only in their delay.
    coins->AnimateCoins(0, 2, {square, square});
    engine->Step();
    std::vector<engine::Element*> flying;
    for (const auto& child : layer->children())
        if (child->activeSelf()) flying.push_back(child.get());
    // The assert guards the indexing below, which reads the second coin. Its 0.1 second delay has
    // not passed after one step, so it must still lie on the square.
    ASSERT_EQ(flying.size(), 2u);
    const engine::Vec2 start = square->worldPosition();
    EXPECT_NEAR(flying[1]->worldPosition().x, start.x, 1.0f) << "the delayed coin waits on its square";
    EXPECT_NEAR(flying[1]->worldPosition().y, start.y, 1.0f);

    // The first flight lasts 0.5 seconds and is over by now, while the second coin needs until
    // about 0.6. The landed coin has also taken the counter's width of 60.
    engine->Advance(0.55);
    EXPECT_NEAR(flying[0]->worldPosition().x, counterTarget->worldPosition().x, 1.0f);
    EXPECT_NEAR(flying[0]->worldPosition().y, counterTarget->worldPosition().y, 1.0f);
    EXPECT_NEAR(flying[0]->sizeDelta().x, 60, 0.5f);

    // About 0.75 seconds have passed, so both coins have landed. The saved pointers can still be
    // read because the coins are switched off, not destroyed.
    engine->Advance(0.2);
    for (engine::Element* coin : flying) EXPECT_FALSE(coin->activeSelf()) << "returned to the pool";
}
