// The level-complete popup of a category's last level opens the chest: its two buttons say what
// each pays, in the scene's language, and stand in for the popup's own video button, so the
// popup never offers the same video twice.
#include <gtest/gtest.h>

#include <ostream>

#include "core/GameController.h"
#include "core/WordData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/scenes/SceneFixture.h"
#include "ui/LanguageTable.h"

namespace Lexilink {
namespace {

struct ChestCase {
    const char* code;
    const char* collect;
    const char* video;
};

void PrintTo(const ChestCase& chest, std::ostream* out) { *out << chest.code; }

class CategoryChestScene : public testing::SceneFixture, public ::testing::WithParamInterface<ChestCase> {
protected:
    // Nothing is drawn: the software frames of the whole category would be most of the time.
    void SetUp() override {}
};

std::string CaptionOf(engine::Element& button) {
    const engine::Text* label = button.GetComponentInChildren<engine::Text>(true);
    return label ? label->text() : std::string();
}

TEST_P(CategoryChestScene, ItsButtonsSayWhatTheyPayAndTheVideoIsOfferedOnce) {
    const ChestCase& param = GetParam();
    platform->prefs().SetString("Language", param.code);
    platform->prefs().SetInt("Requirement", 1);
    platform->prefs().SetInt("NotFirstDay_", 1);
    Load(std::string(LanguageTable::Find(param.code)->gameScene));
    GameController& game = *GameController::Instance();
    Find("PlayButton").GetComponent<engine::Button>()->Click();
    engine.Advance(0.5);
    const int last = static_cast<int>(game.PackInfos()[0].categoryInfos[0].LevelDatas.size()) - 1;
    for (int level = 0; level <= last; ++level) {
        game.StartLevel(0, 0, level);
        for (const WordData& word : game.CurrentActiveLevel()->levelData->Words()) game.OnWordSelected(word.Word);
        engine.Advance(2.5);
        ASSERT_TRUE(Find("Popup_level_complete").activeSelf()) << "level " << level;
        if (level == last) break;
        Find("SkipRewardButton").GetComponent<engine::Button>()->Click();
        engine.Advance(0.5);
    }
    engine::Element& popup = Find("Popup_level_complete");
    EXPECT_TRUE(popup.Find("VideoX3Button")->activeInHierarchy()) << "before the chest opens";
    engine.Advance(5.0);  // the points, the bar, then the chest opens and brings its buttons
    engine::Element& collect = *popup.Find("ChestCollectButton");
    engine::Element& video = *popup.Find("ChestCollectX2Button");
    ASSERT_TRUE(collect.activeInHierarchy());
    ASSERT_TRUE(video.activeInHierarchy());
    EXPECT_FALSE(popup.Find("VideoX3Button")->activeInHierarchy()) << "the chest's video button takes its place";

    const int32_t before = game.Coins;
    collect.GetComponent<engine::Button>()->Click();
    engine.Advance(0.1);
    const int32_t paid = game.Coins - before;
    ASSERT_GT(paid, 0);
    EXPECT_EQ(CaptionOf(collect), std::string(param.collect) + "\n+" + std::to_string(paid));
    EXPECT_EQ(CaptionOf(video), std::string(param.video) + "\n+" + std::to_string(3 * paid));

    engine.Advance(3.0);  // the coins fly and the popup closes
    ASSERT_FALSE(popup.activeSelf());
    game.StartLevel(0, 1, 0);
    for (const WordData& word : game.CurrentActiveLevel()->levelData->Words()) game.OnWordSelected(word.Word);
    engine.Advance(2.5);
    ASSERT_TRUE(popup.activeSelf());
    EXPECT_TRUE(popup.Find("VideoX3Button")->activeInHierarchy()) << "the next popup offers its own video again";
    EXPECT_FALSE(video.activeInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(Languages, CategoryChestScene,
                         ::testing::Values(ChestCase{"EN", "COLLECT", "x3 VIDEO"},
                                           ChestCase{"TR", "TOPLA", "x3 VİDEO"},
                                           ChestCase{"YU", "ΣΥΛΛΟΓΗ", "x3 ΒΙΝΤΕΟ"}),
                         [](const ::testing::TestParamInfo<ChestCase>& info) {
                             return info.param.code == std::string("YU") ? std::string("Greek")
                                                                         : std::string(info.param.code);
                         });

}  // namespace
}  // namespace Lexilink
