// The level-complete popup of the built game scene reads at a glance: the points total has its
// caption, the reward's coin stands beside its amount with the pair centred, the bar shows its
// figure, and on a replay, which shows no bar, the prize coin and the chest stand side by side,
// centred where the bar would be.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/GameController.h"
#include "core/WordData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/scenes/SceneFixture.h"

namespace Lexilink {
namespace {

class LevelCompletePopupScene : public testing::SceneFixture {
protected:
    // Nothing is drawn: only where things stand and what they say is looked at.
    void SetUp() override {}

    void Complete(int levelIndex) {
        GameController& game = *GameController::Instance();
        game.StartLevel(0, 0, levelIndex);
        for (const WordData& word : game.CurrentActiveLevel()->levelData->Words()) game.OnWordSelected(word.Word);
        engine.Advance(2.5);
        ASSERT_TRUE(Find("Popup_level_complete").activeSelf());
    }

    engine::Element& InPopup(const char* name) {
        engine::Element* e = Find("Popup_level_complete").Find(name);
        if (!e) throw std::runtime_error(std::string("no ") + name);
        return *e;
    }
    std::string TextOf(const char* name) { return InPopup(name).GetComponent<engine::Text>()->text(); }
    // x, y of an element's centre in the panel's units, from the panel's middle.
    engine::Vec2 InPanel(const engine::Element& e) {
        return InPopup("Panel").InverseTransformPoint(e.worldPosition());
    }
};

TEST_F(LevelCompletePopupScene, TotalsAreLabelledTheCoinStandsByItsAmountAndTheBarShowsItsFigure) {
    platform->prefs().SetString("Language", "TR");
    platform->prefs().SetInt("Requirement", 1);
    Load("Main_Grid");
    Find("PlayButton").GetComponent<engine::Button>()->Click();
    engine.Advance(0.5);
    ASSERT_NO_FATAL_FAILURE(Complete(0));
    engine.Advance(2.0);  // the points count up, then the bar fills

    EXPECT_EQ(TextOf("gamePointsLabel"), "PUAN");
    const int count = static_cast<int>(GameController::Instance()->PackInfos()[0].categoryInfos[0].LevelDatas.size());
    EXPECT_EQ(TextOf("progress_Bar_Text"), "1/" + std::to_string(count));

    // The coin's right edge meets the amount's first letter, and the pair's middle is the panel's.
    engine::Element& coin = *InPopup("Reward").Find("Coin");
    engine::Text& amount = *InPopup("Reward").Find("Amount")->GetComponent<engine::Text>();
    ASSERT_NE(amount.text().find("+"), std::string::npos) << amount.text();
    const float coinRight = InPanel(coin).x + coin.size().x / 2;
    const float amountLeft = InPanel(amount.element()).x - amount.element().size().x / 2;
    EXPECT_NEAR(amountLeft - coinRight, 20, 1) << "a small gap between the coin and its amount";
    const float pairMiddle = 0.5f * (coinRight - coin.size().x + amountLeft + amount.preferredWidth());
    EXPECT_NEAR(pairMiddle, 0, 2);
}

TEST_F(LevelCompletePopupScene, OnAReplayThePrizeCoinAndTheChestStandCentredWhereTheBarWouldBe) {
    platform->prefs().SetString("Language", "EN");
    platform->prefs().SetInt("Requirement", 1);
    Load("Main_Grid_English");
    Find("PlayButton").GetComponent<engine::Button>()->Click();
    engine.Advance(0.5);
    ASSERT_NO_FATAL_FAILURE(Complete(0));
    engine::Element& bar = InPopup("categoryProgressSlider");
    engine::Element& prize = InPopup("categoryCoinPrizeIcon");
    engine::Element& chest = InPopup("Chest");
    const engine::Vec2 barAt = InPanel(bar), prizeFirst = InPanel(prize), chestFirst = InPanel(chest);
    EXPECT_TRUE(bar.activeInHierarchy());
    EXPECT_GT(prizeFirst.x, barAt.x + bar.size().x / 2) << "with a bar the prize stands at its end";
    InPopup("SkipRewardButton").GetComponent<engine::Button>()->Click();
    engine.Advance(1.0);

    ASSERT_NO_FATAL_FAILURE(Complete(0));  // the same level again: a replay
    EXPECT_FALSE(bar.activeInHierarchy());
    ASSERT_TRUE(prize.activeInHierarchy());
    ASSERT_TRUE(chest.activeInHierarchy());
    const engine::Vec2 prizeAt = InPanel(prize), chestAt = InPanel(chest);
    EXPECT_NEAR(0.5f * (prizeAt.x + chestAt.x), 0, 1) << "centred on the panel";
    EXPECT_NEAR(prizeAt.y, chestAt.y, 1) << "on one line";
    EXPECT_NEAR(prizeAt.y, barAt.y, 1) << "the bar's line";
    EXPECT_LT(prizeAt.x, chestAt.x);
    InPopup("SkipRewardButton").GetComponent<engine::Button>()->Click();
    engine.Advance(1.0);

    ASSERT_NO_FATAL_FAILURE(Complete(1));  // a first completion again: back at the bar's end
    EXPECT_TRUE(bar.activeInHierarchy());
    EXPECT_NEAR(InPanel(prize).x, prizeFirst.x, 0.5f);
    EXPECT_NEAR(InPanel(chest).x, chestFirst.x, 0.5f);
}

}  // namespace
}  // namespace Lexilink
