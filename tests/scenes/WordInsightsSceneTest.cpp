// The review's dictionary in the real game scene: present for English, absent for Bulgarian, and
// never read while the scene starts and shows its main screen.
#include <gtest/gtest.h>

#include "core/GameController.h"
#include "engine/core/Scene.h"
#include "tests/scenes/SceneFixture.h"
#include "ui/WordReviewPanel.h"

namespace Lexilink {
namespace {

using WordInsightsScene = testing::SceneFixture;

TEST_F(WordInsightsScene, MeaningsAreReadOnTheFirstTapNeverAtStart) {
    platform->prefs().SetString("Language", "EN");
    Load("Main_Grid_English");
    for (int i = 0; i < 30; ++i) engine.Step();
    auto* review = engine.scenes().activeScene()->root().GetComponentInChildren<WordReviewPanel>(true);
    ASSERT_NE(review, nullptr);
    EXPECT_TRUE(review->hasMeanings);
    EXPECT_FALSE(review->meanings.loaded()) << "the main screen is up and nothing asked for a meaning";
    EXPECT_TRUE(review->meanings.Lookup("HOUSE").has_value());
    EXPECT_TRUE(review->meanings.loaded());
}

TEST_F(WordInsightsScene, ALanguageWithoutADictionaryListsWordsWithoutMeanings) {
    platform->prefs().SetString("Language", "BU");
    Load("Main_Grid_Bulgarca");
    engine.Step();
    auto* review = engine.scenes().activeScene()->root().GetComponentInChildren<WordReviewPanel>(true);
    ASSERT_NE(review, nullptr);
    EXPECT_FALSE(review->hasMeanings);
}

}  // namespace
}  // namespace Lexilink
