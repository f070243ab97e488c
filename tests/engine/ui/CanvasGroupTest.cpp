/*
 * Checks how canvas groups on a chain of three elements combine into one alpha and one input
 * answer for the leaf. The leaf has no group of its own, so its results come from the elements
 * above it. No frame is stepped: the queries reflect a changed setting at once.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"

using namespace engine;

namespace {

class CanvasGroupTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scenes().RegisterBuilder("Empty", [](Scene&) {});
        engine.scenes().LoadSceneNow("Empty");
        outer = &engine.scenes().activeScene()->root().CreateChild("Outer");
        middle = &outer->CreateChild("Middle");
        leaf = &middle->CreateChild("Leaf");
    }
    Engine engine;
    Element* outer = nullptr;
    Element* middle = nullptr;
    Element* leaf = nullptr;
};

TEST_F(CanvasGroupTest, AlphaMultipliesDownTheTreeUntilAGroupIgnoresItsParents) {
    outer->AddComponent<CanvasGroup>().SetAlpha(0.5f);
    auto& mid = middle->AddComponent<CanvasGroup>();
    mid.SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*leaf), 0.25f);

    mid.SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*leaf), 0.5f);
    mid.SetEnabled(false);  // a disabled group counts for nothing, including its ignore flag
    // Again 0.5, but now from the outer group alone; before, it came from the middle one.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*leaf), 0.5f);
    mid.SetEnabled(true);
    mid.SetIgnoreParentGroups(false);
    // Clamped to 1, this leaves 1 × 0.5; unclamped it would give 1.5 × 0.5 = 0.75.
    mid.SetAlpha(3.0f);  // clamped
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*leaf), 0.5f);
}

TEST_F(CanvasGroupTest, SetAlphaTouchesTheElementOnlyOnChange) {
    auto& group = middle->AddComponent<CanvasGroup>();
    // Read after the component is added, so that only SetAlpha can account for a difference.
    const auto version = middle->version();
    group.SetAlpha(1.0f);
    EXPECT_EQ(middle->version(), version);
    group.SetAlpha(0.3f);
    EXPECT_GT(middle->version(), version);
}

TEST_F(CanvasGroupTest, InputIsBlockedByAnyNonInteractiveOrPassThroughGroupAbove) {
    EXPECT_TRUE(CanvasGroup::ReceivesInput(*leaf));
    auto& top = outer->AddComponent<CanvasGroup>();
    top.SetInteractable(false);
    EXPECT_FALSE(CanvasGroup::ReceivesInput(*leaf));
    top.SetInteractable(true);
    top.SetBlocksRaycasts(false);
    EXPECT_FALSE(CanvasGroup::ReceivesInput(*leaf));
    auto& mid = middle->AddComponent<CanvasGroup>();
    // Cuts the leaf off from the outer group, which still refuses input for its own element.
    mid.SetIgnoreParentGroups(true);
    EXPECT_TRUE(CanvasGroup::ReceivesInput(*leaf));
    EXPECT_FALSE(CanvasGroup::ReceivesInput(*outer));
}

}  // namespace
