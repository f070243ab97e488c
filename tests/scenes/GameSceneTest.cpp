/*
 * Loads game scenes through the shared scene fixture and checks what a player meets in them: texts
 * per language, navigation, popups, prices, banner adverts, coin payouts and their flight, and the
 * refusal of an incomplete scene frame. The tests follow one path: store any preferences, load a
 * scene by name, fetch controllers through Instance() and elements through Find(), act by clicks
 * or controller calls, let engine time pass where needed, then read the state. Preferences are
 * written before the load, so that the scene starts with them. A pointer held across a second load
 * is valid only if its object persists between scenes.
 */
#include "scenes/GameScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/GameController.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "scenes/GameSceneAssembly.h"
#include "scenes/GameSceneFrame.h"
#include "services/AdsController.h"
#include "services/PlayFabLogin.h"
#include "tests/scenes/SceneFixture.h"
#include "ui/CoinController.h"
#include "ui/LanguageController.h"
#include "ui/LanguageTable.h"
#include "ui/PopupController.h"
#include "ui/ScreenController.h"
#include "ui/UIController.h"

namespace Lexilink {
namespace {

using GameSceneTest = testing::SceneFixture;

// The expected texts are literals and not read back from LanguageTable, so a wrong table entry
// cannot confirm itself. playCaption names level 1, which makes each row the expectation for a
// player without progress.
struct Row {
    const char* code;
    const char* categories;
    const char* discovery;
    const char* music;
    const char* levelReward;
    const char* eighthPack;
    const char* playCaption;
};

const Row kRows[] = {
    {"TR", "KATEGORİLER", "KEŞİF", "Müzik", "+30 Altın", "DAĞ", "BÖLÜM 1"},
    {"EN", "CATEGORIES", "DISCOVERY", "Music", "+30 Gold", "MOUNTAIN", "LEVEL 1"},
    {"AZ", "KATEQORİYALAR", "KƏŞF", "Musiqi", "+30 Qızıl", "DAĞ", "SƏVİYYƏ 1"},
    {"RU", "КАТЕГОРИИ", "ОТКРЫТИЕ", "Музыка", "+30 золото", "ГОРА", "УРОВЕНЬ 1"},
    {"ES", "CATEGORIAS", "DESCUBRIMIENTO", "Música", "+30 Oro", "MONTAÑA", "NIVEL 1"},
    {"PT", "CATEGORIAS", "DESCOBERTA", "Música", "+30 Ouro", "MONTANHA", "NÍVEL 1"},
    {"YU", "ΚΑΤΗΓΟΡΙΕΣ", "ΑΝΑΚΑΛΥΨΗ", "ΜΟΥΣΙΚΗ", "+30 Χρυσός", "ΒΟΥΝΟ", "ΕΠΙΠΕΔΟ 1"},
    {"BU", "КАТЕГОРИИ", "ОТКРИТИЕ", "музика", "+30 злато", "ПЛАНИНА", "НИВО 1"},
    {"L\u0130", "KATEGORIJOS", "ATSKLEIDIMAS", "Muzika", "+30 Auksas", "SALĖ", "LYGIS 1"},
    {"MA", "KATEGÓRIÁK", "FELFEDEZÉS", "Zene", "+30 Arany", "HEGY", "SZINT 1"},
    {"AL", "KATEGORIEN", "ENTDECKUNG", "Musik", "+30 Gold", "BERG", "NIVEAU 1"},
    {"FR", "CATÉGORIES", "DÉCOUVERTE", "La musique", "+30 Or", "MONTAGNE", "NIVEAU 1"},
    {"HL", "CATEGORIEËN", "ONTDEKKING", "Muziek", "+30 Goud", "BERG", "NIVEAU 1"},
    {"UK", "КАТЕГОРІЇ", "ВІДКРИТТЯ", "Музика", "+30 Золото", "ГОРА", "РІВЕНЬ 1"},
};

TEST_F(GameSceneTest, EveryLanguageWritesItsTextsIntoItsBuiltScene) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.code);
        platform->prefs().SetString("Language", row.code);
        Load(std::string(LanguageTable::Find(row.code)->gameScene));
        LanguageController* language = LanguageController::Instance();
        ASSERT_NE(language, nullptr);
        EXPECT_EQ(language->Language, row.code);
        EXPECT_EQ(Find("Screen_pack").Find("Header")->GetComponent<engine::Text>()->text(), row.categories);
        EXPECT_EQ(Find("PacksButton").FindPath("Caption")->GetComponent<engine::Text>()->text(), row.categories);
        EXPECT_EQ(language->Discovery_Text->text(), row.discovery);
        EXPECT_EQ(language->Music_Text->text(), row.music);
        EXPECT_EQ(language->LevelComplete_Price->text(), row.levelReward);
        EXPECT_EQ(language->hint_Price->text(), "100");
        ASSERT_EQ(language->categoryNames.size(), 14u);
        // Index 7 is the eighth pack, counted from zero. The size is asserted before it because an
        // out-of-range index here would be undefined behaviour, not a failed expectation.
        EXPECT_EQ(language->categoryNames[7], row.eighthPack);
        EXPECT_EQ(language->Settings_Text->font(), "NotoSans-Bold");
        // The play button carries the next level's caption; the controllers' start-up texts must
        // leave no working note of their own on it.
        for (const engine::Text* label : Find("PlayButton").GetComponentsInChildren<engine::Text>())
            EXPECT_EQ(label->text().find("CONTROLLER"), std::string::npos) << label->text();
        EXPECT_EQ(Find("PlayButton").FindPath("LevelCaption")->GetComponent<engine::Text>()->text(), row.playCaption);
        // The catalogue's level data, made while the scene was built, with the scene's text rules
        // and numbered through the whole catalogue.
        const GameController* game = GameController::Instance();
        ASSERT_NE(game, nullptr);
        ASSERT_NE(game->textRules, nullptr);
        // Counts on across categories and packs without a reset: if the first category held 5
        // levels, they would be 1 to 5 and the next category would have to begin at 6. A gap, a
        // duplicate or a restart at 1 therefore fails at the level where it occurs.
        int32_t next = 1;
        for (const PackInfo& pack : game->packInfos)
            for (const CategoryInfo& category : pack.categoryInfos) {
                ASSERT_EQ(category.LevelDatas.size(), category.levelFiles.size());
                for (const LevelData& level : category.LevelDatas) {
                    EXPECT_EQ(level.textRules(), game->textRules);
                    EXPECT_EQ(level.GameLevelNumber, next++);
                }
            }
        // Stops an empty catalogue from passing, since the loops above would then check nothing.
        // next ends one past the last number, so more than 100 means at least 100 levels.
        EXPECT_GT(next, 100);
    }
}

TEST_F(GameSceneTest, TheSceneStartsOnTheMainScreenAndItsButtonsNavigate) {
    platform->prefs().SetString("Language", "EN");
    Load("Main_Grid_English");
    ScreenController* screens = ScreenController::Instance();
    ASSERT_NE(screens, nullptr);
    EXPECT_EQ(screens->CurrentScreenId(), "main");
    EXPECT_EQ(screens->screens.size(), 4u);
    Find("PacksButton").GetComponent<engine::Button>()->Click();
    // Read without advancing the engine: the current screen id has to change within the click
    // itself.
    EXPECT_EQ(screens->CurrentScreenId(), "pack");
    EXPECT_TRUE(Find("bg1").activeSelf());
    engine.Advance(0.5);
    Find("Screen_pack").Find("BackButton")->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(screens->CurrentScreenId(), "main");
    EXPECT_TRUE(screens->backStack.empty());
}

TEST_F(GameSceneTest, TheExtraWordsTripleRewardIsOfferedFromTheSecondDayOfPlayOn) {
    // The first-day case has to run first. The flag is written in the second pass and this test
    // never removes it, so with the order reversed the first-day pass would start with the flag
    // still stored.
    for (const bool laterDay : {false, true}) {
        SCOPED_TRACE(laterDay ? "a later day" : "the first day");
        platform->prefs().SetString("Language", "EN");
        if (laterDay) platform->prefs().SetInt("NotFirstDay_", 1);
        Load("Main_Grid_English");
        Find("PlayButton").GetComponent<engine::Button>()->Click();
        engine.Advance(0.5);
        ASSERT_EQ(ScreenController::Instance()->CurrentScreenId(), "game");
        // Only the video button depends on the day. The collect button is checked in both passes,
        // so hiding the whole row of buttons would not satisfy the test.
        EXPECT_EQ(Find("Popup_extra_words").FindPath("Panel/VideoButton")->activeSelf(), laterDay);
        EXPECT_TRUE(Find("Popup_extra_words").FindPath("Panel/CollectButton")->activeSelf());
    }
}

// Prices that the remote configuration replaces once the scene has started are the prices shown:
// the hint button's label and the level-complete popup's reward follow at once, and the hint
// charges what its label says.
TEST_F(GameSceneTest, TheAdvertIntervalFollowsTheLanguageOfTheSceneOnShow) {
    platform->prefs().SetString("Language", "RU");
    Load(kStartupScene);
    AdsController* ads = AdsController::Instance();
    PlayFabLogin* economy = PlayFabLogin::Instance();
    ASSERT_TRUE(ads && economy);
    // Three different values let adsCount tell which field was applied: 7 can only come from the
    // seven-letter field, 6 from the six-letter one, and the starting 5 from none of them.
    economy->Untill_6Letter_AdsCount = 6;
    economy->Untill_7Letter_AdsCount = 7;
    economy->Untill_8Letter_AdsCount = 8;
    ads->adsCount = 5;
    ads->check_AdsCount(600);
    EXPECT_EQ(ads->adsCount, 5) << "no game scene, no language";

    // ads and economy were fetched in the start-up scene and are used again after this load, so
    // both controllers must survive the change of scene.
    Load("Main_Grid_Russian");
    ads->check_AdsCount(600);  // within Russian's seven-letter levels; Turkish's eight-letter ones
    EXPECT_EQ(ads->adsCount, 7);
    // A higher level number gives a lower count here, 7 at level 600 and then 6 at level 904, so
    // the check must follow the level ranges of the language and not assume that words grow longer
    // with the level.
    ads->check_AdsCount(904);
    EXPECT_EQ(ads->adsCount, 6);
}

TEST_F(GameSceneTest, ClosingTheCoinVideoOfferBringsTheBannerBackOnlyAwayFromTheMainScreen) {
    platform->prefs().SetString("Language", "EN");
    Load(kStartupScene);
    Load("Main_Grid_English");
    AdsController& ads = *AdsController::Instance();
    engine::Element& offer = Find("Popup_quick_video");
    // Hides the banner and opens the offer again on each call, so the returned flag reflects this
    // one close click and nothing left from the call before. It uses EXPECT because gtest's ASSERT
    // macros return without a value and would not compile in a lambda that returns a bool.
    auto closeOffer = [&] {
        ads.hidebannerads();
        offer.SetActive(true);
        offer.FindPath("Panel/CloseButton")->GetComponent<engine::Button>()->Click();
        EXPECT_FALSE(offer.activeSelf());
        return ads.isBannerShown;
    };
    EXPECT_FALSE(closeOffer()) << "on the main screen";
    Find("PlayButton").GetComponent<engine::Button>()->Click();
    engine.Advance(0.5);
    // Guards the second half: if the play button had not left the main screen, the closing call
    // below would test the same case twice.
    ASSERT_NE(ScreenController::Instance()->CurrentScreenId(), ScreenController::MainScreenId);
    EXPECT_TRUE(closeOffer()) << "on the game screen";
}

TEST_F(GameSceneTest, PricesThatArriveAfterTheSceneStartedAreThePricesShownAndCharged) {
    platform->prefs().SetString("Language", "EN");
    // The login component sits on an element marked DontDestroyOnLoad, so it outlives "Boot" and
    // is still there to receive prices after the game scene has replaced it. That reproduces
    // prices arriving late.
    engine.scenes().RegisterBuilder("Boot", [](engine::Scene& scene) {
        engine::Element& keep = scene.root().CreateChild("Persistent");
        keep.AddComponent<PlayFabLogin>();
        scene.engine().scenes().DontDestroyOnLoad(keep);
    });
    Load("Boot");
    Load("Main_Grid_English");
    auto label = [this](const char* element, const char* path) {
        return Find(element).FindPath(path)->GetComponent<engine::Text>()->text();
    };
    // The prices before the change, 100 and 30, are pinned first. Otherwise labels that had shown
    // 80 and 45 from the start would pass as updated.
    EXPECT_EQ(label("HintButton", "Price/Label"), "100");
    EXPECT_EQ(label("Popup_level_complete", "Panel/Reward/Amount"), "+30 Gold");

    // The value is itself a JSON text, keyed by language code, and the adjacent raw literals join
    // into one string. Prices for "EN" apply because that is the language of the loaded scene.
    PlayFabLogin::Instance()->ApplyTitleData(
        {{"Game_Economy",
          R"({"EN":{"hint_Price":80,"multiHint_Price":250,"CategoryFinish_Price":200,"DailyBonusFirstDay_Price":200,)"
          R"("ExtraWord_Price":30,"LevelComplete_Price":45,"Video_Price":50,"Tutorial_Price":300,"AwardCoins_Price":1,)"
          R"("PassedUsers_Price":100}})"}});
    // A single step is all the labels get to pick up the new prices; the scene is not loaded
    // again.
    engine.Step();
    EXPECT_EQ(label("HintButton", "Price/Label"), "80");
    EXPECT_EQ(label("MultiHintButton", "Price/Label"), "250");
    EXPECT_EQ(label("Popup_level_complete", "Panel/Reward/Amount"), "+45 Gold");

    Find("PlayButton").GetComponent<engine::Button>()->Click();
    engine.Advance(0.5);
    GameController& game = *GameController::Instance();
    // Taken after the prices changed and just before the click, so the difference is the hint's
    // charge alone: 80 as on the label, where the old price would have taken 100.
    const int32_t before = game.Coins;
    Find("HintButton").GetComponent<engine::Button>()->Click();
    EXPECT_EQ(game.Coins, before - 80);
}

TEST_F(GameSceneTest, ItsPopupsOpenByIdAndCloseFromTheirButtons) {
    platform->prefs().SetString("Language", "EN");
    Load("Main_Grid_English");
    PopupController* popups = PopupController::Instance();
    ASSERT_NE(popups, nullptr);
    // The id passed to Show() and the element name differ only by the prefix: "settings" opens the
    // element "Popup_settings".
    for (const char* id : {"not_enough_coins", "settings"}) {
        SCOPED_TRACE(id);
        engine::Element& popup = Find(std::string("Popup_") + id);
        EXPECT_FALSE(popup.activeSelf());
        popups->Show(id);
        engine.Advance(0.3);
        EXPECT_TRUE(popup.activeSelf());
        popup.FindPath("Panel/CloseButton")->GetComponent<engine::Button>()->Click();
        engine.Advance(0.3);
        EXPECT_FALSE(popup.activeSelf());
    }
}

// Main screen and the settings popup in Latin, Greek and Cyrillic.
TEST_F(GameSceneTest, MainScreenAndSettingsPopupDrawInThreeScripts) {
    platform->prefs().SetInt("Requirement", 1);  // the privacy notice was confirmed before
    // No pixel count is negative, so the first language passes the comparison below. After that
    // each caption is compared with the one just before it: YU with EN, then RU with YU.
    int previousCaption = -1;
    for (const char* code : {"EN", "YU", "RU"}) {
        SCOPED_TRACE(code);
        platform->prefs().SetString("Language", code);
        Load(std::string(LanguageTable::Find(code)->gameScene));
        engine.Advance(0.2);
        Capture(std::string("main_") + code + ".png");
        const engine::Rgba8 play = At(540, 920);
        EXPECT_GT(play.g, play.r) << "the green play button";
        const engine::Rgba8 daily = At(540 - 280, 420);
        EXPECT_GT(daily.r, daily.b) << "the orange daily puzzle button";
        // The daily puzzle caption is white on orange: the text is drawn and differs per script.
        const int caption = LightPixels(540, 430, 600, 110);
        EXPECT_GT(caption, 150);
        EXPECT_NE(caption, previousCaption);
        previousCaption = caption;

        PopupController::Instance()->Show("settings");
        engine.Advance(0.4);
        Capture(std::string("settings_") + code + ".png");
        // Below the last row, the panel's own white.
        const engine::Rgba8 panel = At(540, 960 + 620);
        EXPECT_GT(panel.r, 230) << "the white panel";
        // Dark label text on the white panel.
        int ink = 0;
        // Samples every second pixel of a strip 680 wide and 80 high, 340 by 40 points or 13,600
        // in all. More than 40 must be dark, which a blank panel cannot reach, while the exact
        // letter shapes stay free to vary. The red channel alone is enough to tell dark text from
        // white.
        for (int x = 200; x < 880; x += 2)
            for (int y = 1380; y < 1460; y += 2)
                if (At(static_cast<float>(x), static_cast<float>(y)).r < 120) ++ink;
        EXPECT_GT(ink, 40);
    }
}

// The top bar shows the captions of the screen showing and none of another: nothing on the main
// menu, the pack and category names over a level list, the level number over the game.
TEST_F(GameSceneTest, TheTopBarShowsOnlyTheCaptionsOfTheScreenShowing) {
    platform->prefs().SetString("Language", "EN");
    Load("Main_Grid_English");
    engine.Advance(0.5);
    ScreenController& screens = *ScreenController::Instance();
    // Judges by the alpha in effect, not by active flags, so a caption that is active but faded
    // out counts as hidden. The small threshold leaves room for a fade that ends near zero.
    auto visible = [this](const char* name) { return engine::CanvasGroup::EffectiveAlpha(Find(name)) > 0.01f; };
    struct Step {
        const char* screen;  // shown (or "back")
        bool pack, level;
    };
    // The order matters, as each step starts from the screen the one before it left. "level"
    // clicks a row of the pack screen, so "pack" comes first, and the "back" after it returns from
    // the level list to screens without captions.
    const Step steps[] = {{"main", false, false}, {"pack", false, false}, {"level", true, false},
                          {"back", false, false}, {"game", false, true},  {"back", false, false},
                          {"main", false, false}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.screen);
        // The names are compared as std::string because == on two const char* would compare
        // addresses, not letters.
        if (std::string(step.screen) == "back")
            screens.Back();
        else if (std::string(step.screen) == "game")
            UIController::Instance()->OnMainScreenPlayClicked();
        else if (std::string(step.screen) == "level")
            Find("Screen_pack").Find("CategoryRow")->GetComponent<engine::Button>()->Click();
        else
            screens.Show(step.screen);
        // The captions are read only after this time has passed, so that a fade between screens is
        // not caught halfway.
        engine.Advance(0.6);
        EXPECT_EQ(visible("topBarPackText"), step.pack);
        EXPECT_EQ(visible("topBarCategoryText"), step.pack);
        EXPECT_EQ(visible("topBarLevelText"), step.level);
        EXPECT_TRUE(visible("CoinFrame"));
    }
}

// A word that pays coin squares is written to the save file with its coins, before any pause:
// a game killed then would otherwise pay it again at its next start.
TEST_F(GameSceneTest, AWordThatPaysCoinSquaresIsStoredWithTheCoins) {
    platform->prefs().SetString("Language", "EN");
    Load("Main_Grid_English");
    GameController* game = GameController::Instance();
    ASSERT_NE(game, nullptr);
    game->StartLevel(0, 1, 16);  // level 37: BETTER carries coin squares
    ASSERT_NE(game->CurrentActiveLevel(), nullptr);
    // Pins the level behind the three indexes. If the catalogue's order changes, the test stops
    // here with a clear cause and not later on a word the level does not have.
    ASSERT_EQ(game->CurrentActiveLevel()->levelData->GameLevelNumber, 37);
    const int32_t before = game->Coins;
    EXPECT_EQ(game->OnWordSelected("BETTER"), WordOutcome::Correct);
    ASSERT_GT(game->Coins, before);
    // Read straight after the word, with no engine step in between, so the save has to happen
    // inside OnWordSelected. A file that cannot be read becomes an empty text and fails the search
    // below.
    const std::string saved = engine::Files::ReadText(game->SaveFilePath()).value_or("");
    // The closing bracket is part of the search: BETTER must be the only entry of the list, as
    // expected right after the first word.
    EXPECT_NE(saved.find("\"found_words\":[\"BETTER\"]"), std::string::npos) << saved;
    EXPECT_EQ(platform->prefs().GetInt("Coins"), game->Coins);
}

// The coins lent out of the coin pool: each one is in flight.
int FlyingCoins(const engine::Element& layer) {
    // Counts active direct children only. A coin back in the pool may stay under the layer as long
    // as it is inactive, and anything else active placed directly in the layer would be counted as
    // a coin.
    int count = 0;
    for (size_t i = 0; i < layer.childCount(); ++i)
        if (layer.child(i)->activeSelf()) ++count;
    return count;
}

float Distance(engine::Vec2 a, engine::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Level 37's BETTER runs over coin squares: one coin flies from each to the top bar's counter,
// over the screens and popups, and the counter shows the paid balance throughout.
TEST_F(GameSceneTest, CoinsWonFromCoinSquaresFlyOverEverythingToTheCounter) {
    platform->prefs().SetString("Language", "EN");
    platform->prefs().SetInt("Requirement", 1);  // the privacy notice was confirmed before
    Load("Main_Grid_English");
    GameController* game = GameController::Instance();
    ASSERT_NE(game, nullptr);
    game->StartLevel(0, 1, 16);
    ScreenController::Instance()->Show(ScreenController::GameScreenId);
    engine.Advance(1);
    engine::Element& canvas = Find("Canvas");
    engine::Element& layer = Find("CoinLayer");
    // Sibling indexes can be compared only under one parent, so the parent is settled before the
    // order checks.
    ASSERT_EQ(layer.parent(), &canvas);
    EXPECT_GT(layer.GetSiblingIndex(), Find("Screens").GetSiblingIndex());
    EXPECT_GT(layer.GetSiblingIndex(), Find("Popups").GetSiblingIndex());
    EXPECT_GT(layer.GetSiblingIndex(), Find("PrivacyNotice").GetSiblingIndex());
    EXPECT_EQ(FlyingCoins(layer), 0);

    const int32_t before = game->Coins;
    ASSERT_EQ(game->OnWordSelected("BETTER"), WordOutcome::Correct);
    const int32_t paid = game->Coins - before;
    ASSERT_GT(paid, 0);
    // Counted before any time passes: all coins leave the pool with the word itself, even those
    // that start moving later.
    const int flying = FlyingCoins(layer);
    ASSERT_GT(flying, 0);
    // For example, 15 coins paid with 3 in flight leaves 0, whereas 16 would leave 1 and show that
    // some square paid or sent differently.
    EXPECT_EQ(paid % flying, 0) << "each square pays the same and sends one coin";
    const engine::Text& counter = *CoinController::Instance()->coinsText;
    EXPECT_EQ(counter.text(), std::to_string(game->Coins));

    const engine::Vec2 target = Find("CoinFrame").Find("Coin")->worldPosition();
    // Remembers each coin with its own starting distance, because the squares lie at different
    // distances from the counter and only the ratio makes the flights comparable.
    std::vector<std::pair<engine::Element*, float>> starts;
    for (size_t i = 0; i < layer.childCount(); ++i)
        if (engine::Element* coin = layer.child(i); coin->activeSelf())
            starts.emplace_back(coin, Distance(coin->worldPosition(), target));
    engine.Advance(0.25);
    float nearest = 1;
    for (const auto& [coin, startDistance] : starts) {
        ASSERT_TRUE(coin->activeSelf());
        // The share of the way still ahead: a coin that began 800 units away and is now 320 away
        // gives 0.4. A coin still waiting gives 1, and the limit of 1.001 leaves room for float
        // rounding.
        const float ratio = Distance(coin->worldPosition(), target) / startDistance;
        EXPECT_LE(ratio, 1.001f) << "a coin waits on its square for its turn, then flies to the counter";
        nearest = std::min(nearest, ratio);
    }
    EXPECT_LT(nearest, 0.5f) << "the first coin, flying at once, is past halfway";
    Capture("coin_squares_flight.png");

    engine.Advance(2);
    EXPECT_EQ(FlyingCoins(layer), 0) << "every coin goes back to the pool when it lands";
    EXPECT_EQ(counter.text(), std::to_string(game->Coins));
    // The landing must not pay again: the balance is still the one reached when the word was
    // accepted.
    EXPECT_EQ(game->Coins, before + paid);
}

// A flight outlives what it left: the next level, another screen or a new scene mid-flight
// leaves no coin stuck on the way and the counter at the paid balance.
enum class MidFlightChange { NextLevel, MainScreen, NewScene };

// The leading :: is needed. Inside Lexilink, plain testing finds the project's own namespace,
// which holds SceneFixture, while WithParamInterface comes from gtest's global one. The second
// base supplies GetParam() to the test.
class CoinFlightCutShortTest : public testing::SceneFixture,
                               public ::testing::WithParamInterface<MidFlightChange> {};

TEST_P(CoinFlightCutShortTest, EndsWithNoCoinLeftOnTheWay) {
    platform->prefs().SetString("Language", "EN");
    Load("Main_Grid_English");
    GameController::Instance()->StartLevel(0, 1, 16);
    engine.Step();
    ASSERT_EQ(GameController::Instance()->OnWordSelected("BETTER"), WordOutcome::Correct);
    // Kept as a plain number and not through a controller pointer, because the NewScene case
    // replaces the scene. For the same reason the controllers and the coin layer are looked up
    // afresh after the switch.
    const int32_t paidBalance = GameController::Instance()->Coins;
    ASSERT_GT(FlyingCoins(Find("CoinLayer")), 0);
    // Short enough to interrupt the flight: the test above finds every coin still active after
    // 0.25 seconds.
    engine.Advance(0.1);
    switch (GetParam()) {
        case MidFlightChange::NextLevel: GameController::Instance()->StartLevel(0, 1, 17); break;
        case MidFlightChange::MainScreen: ScreenController::Instance()->Show(ScreenController::MainScreenId); break;
        case MidFlightChange::NewScene: Load("Main_Grid_English"); break;
    }
    engine.Advance(2);
    EXPECT_EQ(FlyingCoins(Find("CoinLayer")), 0);
    EXPECT_EQ(GameController::Instance()->Coins, paidBalance);
    EXPECT_EQ(CoinController::Instance()->coinsText->text(), std::to_string(paidBalance));
}

// Gives each case a readable suffix, such as EndsWithNoCoinLeftOnTheWay/NextLevel. gtest requires
// these names to be unique and free of spaces and punctuation.
std::string ChangeName(const ::testing::TestParamInfo<MidFlightChange>& info) {
    switch (info.param) {
        case MidFlightChange::NextLevel: return "NextLevel";
        case MidFlightChange::MainScreen: return "MainScreen";
        case MidFlightChange::NewScene: return "NewScene";
    }
    return "Unknown";
}

// A new MidFlightChange value runs only once it is listed here, and it also needs a case in the
// test's switch and in ChangeName.
INSTANTIATE_TEST_SUITE_P(EveryChange, CoinFlightCutShortTest,
                         ::testing::Values(MidFlightChange::NextLevel, MidFlightChange::MainScreen,
                                           MidFlightChange::NewScene),
                         ChangeName);

TEST_F(GameSceneTest, AFrameWithoutAPartIsNamedAndGetsNoGame) {
    // A builder out of step with the assembly: it made the canvas and the controllers only.
    engine.scenes().RegisterBuilder("HalfBuilt", [](engine::Scene& scene) {
        GameSceneFrame frame;
        frame.canvas = &scene.root().CreateChild("Canvas");
        frame.controllers = &frame.canvas->CreateChild("Controllers");
        AssembleGameScene(scene, frame, "EN");
    });
    // Has to exist before the load, because the builder and its error message run during it.
    engine::LogCapture log;
    Load("HalfBuilt");
    EXPECT_TRUE(log.Contains("[GameSceneAssembly] The scene has no popup layer", engine::LogLevel::Error));
    // The true widens the search to inactive elements, so a game controller that was created but
    // switched off would be found too. The popup check below rules out a half-assembled scene in
    // the same way.
    EXPECT_EQ(engine.scenes().activeScene()->root().GetComponentInChildren<GameController>(true), nullptr);
    EXPECT_EQ(engine.scenes().activeScene()->root().Find("Popup_level_complete"), nullptr);
}

}  // namespace
}  // namespace Lexilink
