// The main UI controller and its rows, on a game scene with the real row templates.
#include <gtest/gtest.h>

#include "board/ObjectPool.h"
#include "board/UIAnimation.h"
#include "core/GameFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/ListRowTemplates.h"
#include "ui/CategoryItemUI.h"
#include "ui/LevelItemUI.h"
#include "ui/LevelPreviewText.h"
#include "ui/PackItemUI.h"

namespace game_testing {
namespace {

// Puts the UI controller into the fixture's game scene with real row templates, list containers
// and captions. A test first fills packs if it needs particular ones, then calls Begin, then
// changes game state by hand and calls the controller's update method, because the rows are
// checked as that call leaves them.
class UIControllerTest : public GameFixture {
protected:
    UIControllerTest() {
        // The wiring is stored here and runs later, when it is handed the GameController whose
        // parent element serves as the root for all the pieces.
        configure = [this](GameController& game) {
            engine::Element& root = *game.element().parent();
            // The templates get a parent of their own, so the children of the list containers are
            // just the rows made from them and childCount can be compared with the number of packs
            // or levels.
            engine::Element& templates = root.CreateChild("Templates");
            UIController& ui = *uiController;
            ui.packItemUITemplate = &ListRowTemplates::CreatePackRow(templates);
            ui.categoryItemUI = &ListRowTemplates::CreateCategoryRow(templates);
            ui.levelItemUITemplate = &ListRowTemplates::CreateLevelRow(templates);
            ui.packListContainer = &root.CreateChild("PackList");
            ui.levelListContainer = &root.CreateChild("LevelList");
            ui.playButton = &root.CreateChild("PlayButton");
            ui.playButtonText = &root.CreateChild("PlayCaption").AddComponent<engine::Text>();
            ui.gamePointsText = &root.CreateChild("Points").AddComponent<engine::Text>();
            ui.topBar = &root.CreateChild("TopBar");
            ui.topBarPackText = &ui.topBar->CreateChild("Pack").AddComponent<engine::Text>();
            ui.topBarCategoryText = &ui.topBar->CreateChild("Category").AddComponent<engine::Text>();
            ui.topBarLevelText = &ui.topBar->CreateChild("Level").AddComponent<engine::Text>();
        };
    }

    // Starts the scene and lets the controllers' Start run.
    void Begin() {
        Start();
        engine->Step();
    }
    // Takes the i-th child of the container as the row of pack i, so rows must stand in data
    // order. Nothing is checked for null here; tests assert childCount first where the number of
    // rows matters.
    PackItemUI& PackRow(size_t i) { return *uiController->packListContainer->child(i)->GetComponent<PackItemUI>(); }
    CategoryItemUI& CategoryRow(size_t pack, size_t j) {
        return *PackRow(pack).categoryListContainer->child(j)->GetComponent<CategoryItemUI>();
    }
    LevelItemUI& LevelRow(size_t i) { return *uiController->levelListContainer->child(i)->GetComponent<LevelItemUI>(); }
    // A missing indicator counts as inactive. It passes a check that it is hidden and fails a
    // check that it is shown.
    static bool Active(const engine::Element* e) { return e && e->activeSelf(); }
};

TEST_F(UIControllerTest, RowStatesFollowTheNextLevelPointer) {
    // One inner list for each pack, with the number of levels of each category: pack 0 has four
    // categories of 2, 2, 8 and 3 levels.
    packs = SimplePacks({{2, 2, 8, 3}, {2}, {1}});
    Begin();
    // The next level to play is index 5 of category 2 in pack 0. What lies before this pointer
    // counts as completed, what lies after it as locked.
    game->NextPackIndex = 0;
    game->NextCategoryIndex = 2;
    game->NextLevelIndex = 5;
    // The selection decides which levels the level list shows, here the 8 levels of category 2.
    uiController->selectedPackInfo = &game->packInfos[0];
    uiController->selectedCategoryInfo = &game->packInfos[0].categoryInfos[2];
    uiController->UpdateUI();

    ASSERT_EQ(uiController->packListContainer->childCount(), 3u);
    EXPECT_FALSE(Active(PackRow(0).madal_gObj));
    struct Expected {
        size_t pack, category;
        bool play, locked, completed;
    };
    // Exactly one icon is on in each row. The categories of later packs are locked just like those
    // after the pointer in the same pack.
    const Expected categories[] = {{0, 0, false, false, true}, {0, 1, false, false, true}, {0, 2, true, false, false},
                                   {0, 3, false, true, false}, {1, 0, false, true, false}, {2, 0, false, true, false}};
    for (const Expected& c : categories) {
        SCOPED_TRACE("pack " + std::to_string(c.pack) + " category " + std::to_string(c.category));
        CategoryItemUI& row = CategoryRow(c.pack, c.category);
        EXPECT_EQ(Active(row.playIcon), c.play);
        EXPECT_EQ(Active(row.lockedIcon), c.locked);
        EXPECT_EQ(Active(row.completedIcon), c.completed);
        // A completed category can still be opened; being locked is what turns the button off.
        EXPECT_EQ(row.UIButton()->interactable(), !c.locked);
    }

    ASSERT_EQ(uiController->levelListContainer->childCount(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE("level " + std::to_string(i));
        LevelItemUI& row = LevelRow(i);
        // The level at the pointer is itself open, so the first locked one is index 6.
        const bool locked = i > 5;
        EXPECT_EQ(Active(row.lockedIndicator), locked);
        EXPECT_EQ(row.levelPreview->element().activeSelf(), !locked);
        EXPECT_EQ(row.UIButton()->interactable(), !locked);
        // Numbers run on through the pack: categories 0 and 1 hold 2 + 2 = 4 levels, so index 0 of
        // this category is LEVEL 5 and index 7 is LEVEL 12.
        EXPECT_EQ(row.displayNameText->text(), "LEVEL " + std::to_string(5 + i));
        // Unplayed, unlocked levels carry the pulsing mark; locked ones stand still at scale 1.
        const auto pulses = UIAnimation::GetAnimationsById(row.element(), row.currentLevelAnimationId);
        // Two animations share the id. The assert also keeps the index below in range.
        ASSERT_EQ(pulses.size(), 2u);
        EXPECT_EQ(pulses[0]->isPlaying, !locked);
        if (locked) {
            EXPECT_EQ(row.element().localScale().x, 1.0f);
        }
    }
    // 4 levels in the earlier categories, plus index 5, plus 1 because captions count from 1.
    EXPECT_EQ(uiController->playButtonText->text(), "LEVEL 10");
}

TEST_F(UIControllerTest, ACompletedLevelIsNotMarkedAndClickingARowStartsIt) {
    packs = SimplePacks({{3}});
    Begin();
    game->StartLevel(0, 0, 0);
    // Spelling the word finishes level 0, which the check on row 0 below relies on.
    Spell({"CAT"});
    // The qualified name bypasses virtual dispatch, so UIController's own body runs even if the
    // fixture's object is of a class that overrides it.
    uiController->UIController::OnNewLevelStarted();
    ASSERT_EQ(uiController->levelListContainer->childCount(), 3u);
    EXPECT_FALSE(UIAnimation::GetAnimationsById(LevelRow(0).element(), "current_level")[0]->isPlaying);
    // Level 1 is now the next to play, so its row pulses while the completed row 0 stands still.
    EXPECT_TRUE(UIAnimation::GetAnimationsById(LevelRow(1).element(), "current_level")[0]->isPlaying);

    engine->Step();  // the rows' Start hooks their buttons up
    LevelRow(1).UIButton()->Click();
    ASSERT_NE(game->CurrentActiveLevel(), nullptr);
    // LevelIndex counts from 0 like the rows, so row 1 starts the level with index 1.
    EXPECT_EQ(game->CurrentActiveLevel()->levelData->LevelIndex, 1);
}

TEST_F(UIControllerTest, AfterTheLastLevelEveryPackHasItsMedalAndThePlayButtonHides) {
    packs = SimplePacks({{1}, {1}});
    Begin();
    // Set directly instead of playing through both packs. With this flag on, the medals no longer
    // depend on where the next-level pointer stands.
    game->LastLevelCompleted = true;
    uiController->UpdateUI();
    // Raised by hand, so the handlers for a shown screen run without a slide.
    screens->OnShowingScreen.Invoke("main");
    EXPECT_TRUE(Active(PackRow(0).madal_gObj));
    EXPECT_TRUE(Active(PackRow(1).madal_gObj));
    EXPECT_FALSE(uiController->playButton->activeSelf());
}

TEST_F(UIControllerTest, CategoryLevelRangeAndTheEmptyCategory) {
    packs = SimplePacks({{3, 2}});
    // Added before Begin so that the scene starts with it. By plain counting, an empty third
    // category would read 6 - 5, hence the separate notice.
    packs[0].categoryInfos.push_back(MakeCategory("EMPTY", {}));
    Begin();
    uiController->UpdateUI();
    EXPECT_EQ(CategoryRow(0, 0).numberOfLevelsText->text(), "Levels 1 - 3");
    // The range continues from the category before: it starts at 3 + 1 = 4 and ends at 3 + 2 = 5.
    EXPECT_EQ(CategoryRow(0, 1).numberOfLevelsText->text(), "Levels 4 - 5");
    EXPECT_EQ(CategoryRow(0, 2).numberOfLevelsText->text(), "THERE ARE NO LEVELS IN THIS CATEGORY!");
}

TEST_F(UIControllerTest, PreviewTakesTheSettingForItsLetterCountOrTheDesignedValues) {
    Begin();
    engine::Element& holder = uiController->element().CreateChild("Rows");
    LevelItemUI& row = ListRowTemplates::CreateLevelRow(holder);
    row.element().SetActive(true);
    // One entry, for words of 4 letters: radius 30, font size 20 and vertical position -5, as the
    // checks below read them back.
    row.letterPreviewSettings = {{4, 30, 20, -5}};
    // The designed values are read before the first Setup, which replaces them on this row.
    const float designedRadius = row.levelPreview->radius;
    const float designedY = row.levelPreview->element().anchoredPosition().y;
    const float designedSize = row.levelPreview->fontSize();

    LevelData four(List("four", "ABCD", {"ABCD"}));
    row.Setup(four, engine::Color::White(), false, false);
    EXPECT_EQ(row.levelPreview->radius, 30);
    EXPECT_EQ(row.levelPreview->fontSize(), 20);
    EXPECT_EQ(row.levelPreview->element().anchoredPosition().y, -5);
    EXPECT_EQ(row.levelPreview->text(), "ABCD");

    // No entry matches 7 letters. The same row is used again, so values left over from the
    // four-letter word would show up here instead of the designed ones.
    LevelData seven(List("seven", "ABCDEFG", {"ABCDEFG"}));
    row.Setup(seven, engine::Color::White(), false, false);
    EXPECT_EQ(row.levelPreview->radius, designedRadius);
    EXPECT_EQ(row.levelPreview->fontSize(), designedSize);
    EXPECT_EQ(row.levelPreview->element().anchoredPosition().y, designedY);
}

TEST(LevelPreviewText, FourLettersStandTopLeftBottomRightAndKeepTheirSize) {
    // Quads of 10 × 20 laid out in a row, as the text builds them.
    std::vector<engine::Vec2> quads;
    for (int c = 0; c < 4; ++c) {
        const float x = 10.0f * c;
        // Two triangles for each letter: top left, top right, bottom right, then bottom right,
        // bottom left, top left. The y axis points up.
        quads.insert(quads.end(), {{x, 20}, {x + 10, 20}, {x + 10, 0}, {x + 10, 0}, {x, 0}, {x, 20}});
    }
    LevelPreviewText::ArrangeOnCircle(quads, 50);
    // The first letter stands at the top and the others follow counterclockwise, 360 / 4 = 90
    // degrees apart, at distance 50 from the origin.
    const engine::Vec2 centres[] = {{0, 50}, {-50, 0}, {0, -50}, {50, 0}};  // A, B, C, D
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(c);
        const engine::Vec2* q = &quads[static_cast<size_t>(c) * 6];
        // A quad is moved but neither turned nor scaled: its corners stay 5 to the side of the
        // centre and 10 above or below. For B, centred at (-50, 0), the top left corner is (-55,
        // 10) and the bottom right one (-45, -10).
        EXPECT_NEAR(q[0].x, centres[c].x - 5, 1e-4);
        EXPECT_NEAR(q[0].y, centres[c].y + 10, 1e-4);
        EXPECT_NEAR(q[2].x, centres[c].x + 5, 1e-4);
        EXPECT_NEAR(q[2].y, centres[c].y - 10, 1e-4);
        // Corners shared by the two triangles must stay exactly equal, or the letter would come
        // apart along its diagonal.
        EXPECT_EQ(q[3], q[2]);
        EXPECT_EQ(q[5], q[0]);
        EXPECT_NEAR(q[4].x, centres[c].x - 5, 1e-4);
        EXPECT_NEAR(q[4].y, centres[c].y - 10, 1e-4);
    }
}

TEST_F(UIControllerTest, TopBarFadesWithTheScreens) {
    packs = SimplePacks({{2}});
    Begin();
    game->StartLevel(0, 0, 1);
    uiController->UIController::OnNewLevelStarted();
    UIController& ui = *uiController;
    auto fade = [](engine::Element& e) { return UIAnimation::GetAnimation(e, UIAnimation::Type::Alpha); };
    // An ASSERT inside a lambda leaves just the lambda, so a missing fade is reported and the test
    // goes on with the next element.
    auto expectFade = [&](engine::Element& e, float from, float to) {
        UIAnimation* a = fade(e);
        ASSERT_NE(a, nullptr) << e.name();
        EXPECT_EQ(a->fromValue, from) << e.name();
        EXPECT_EQ(a->toValue, to) << e.name();
        EXPECT_EQ(a->style, UIAnimation::Style::EaseOut);
        EXPECT_EQ(a->duration, ui.topBarAnimDuration);
    };

    // The switch events are raised by hand in the order of a real visit, so the fades can be read
    // without moving any screen.
    screens->OnSwitchingScreens.Invoke("main", "pack");
    expectFade(*ui.topBar, 0, 1);
    // The captions inside the bar have no fade yet; they come in with the next switch.
    EXPECT_EQ(fade(ui.topBarPackText->element()), nullptr);

    screens->OnSwitchingScreens.Invoke("pack", "level");
    expectFade(ui.topBarPackText->element(), 0, 1);
    expectFade(ui.topBarCategoryText->element(), 0, 1);
    EXPECT_EQ(ui.topBarPackText->text(), "PACK0");
    EXPECT_EQ(ui.topBarCategoryText->text(), "CAT0_0");

    // On entering the game the pack and category captions give way to the level caption. Level
    // index 1, started above, reads LEVEL 2.
    screens->OnSwitchingScreens.Invoke("level", "game");
    expectFade(ui.topBarPackText->element(), 1, 0);
    expectFade(ui.topBarCategoryText->element(), 1, 0);
    expectFade(ui.topBarLevelText->element(), 0, 1);
    EXPECT_EQ(ui.topBarLevelText->text(), "LEVEL 2");

    // Going straight home fades out the bar and the level caption, the one still visible in it.
    screens->OnSwitchingScreens.Invoke("game", "main");
    expectFade(*ui.topBar, 1, 0);
    expectFade(ui.topBarLevelText->element(), 1, 0);
}

TEST_F(UIControllerTest, HintTargetModeRecoloursTheIconAndShowsTheOverlay) {
    Begin();
    engine::Element& overlay = uiController->element().CreateChild("Overlay");
    // Starts hidden, so that finding it active later proves the update turned it on.
    overlay.SetActive(false);
    uiController->hintSelectOverlay = &overlay;
    uiController->hintSelectIcon = &uiController->element().CreateChild("Icon").AddComponent<engine::Image>();
    uiController->hintSelectIconActiveColor = {1, 0.8f, 0.2f, 1};
    game->PlayerSelectingHint = true;
    uiController->UIController::UpdatePlayerSelectingHint();
    EXPECT_TRUE(overlay.activeSelf());
    EXPECT_EQ(uiController->hintSelectIcon->color(), uiController->hintSelectIconActiveColor);
    game->PlayerSelectingHint = false;
    uiController->UIController::UpdatePlayerSelectingHint();
    EXPECT_FALSE(overlay.activeSelf());
    EXPECT_EQ(uiController->hintSelectIcon->color(), uiController->hintSelectIconNormalColor);
}

TEST_F(UIControllerTest, ARowWithoutACallbackWarnsAndDoesNothing) {
    Begin();
    engine::Element& holder = uiController->element().CreateChild("Rows");
    CategoryItemUI& row = ListRowTemplates::CreateCategoryRow(holder);
    row.element().SetActive(true);
    // Runs the row's Start, which hooks up the button. Without this step the click would not reach
    // the row.
    engine->Step();
    // Begins capturing after the step, so the log holds what the click causes.
    engine::LogCapture log;
    row.UIButton()->Click();
    EXPECT_TRUE(log.Contains("[ClickableListItem] OnListItemClicked has not been set on object CategoryRow",
                             engine::LogLevel::Warning));
}

}  // namespace
}  // namespace game_testing
