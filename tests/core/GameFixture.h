// A game scene for controller tests: a platform in a temporary data directory, an engine, and a
// scene holding a GameController wired to recording stand-ins of the board, wheel, strip, popups,
// screens, sounds and services.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/LetterWheel.h"
#include "board/SelectedLetters.h"
#include "board/WordBoardGrid.h"
#include "board/WordBoardList.h"
#include "ui/CoinController.h"
#include "core/ExtraWords.h"
#include "core/GameController.h"
#include "engine/analytics/AnalyticsSdk.h"
#include "engine/core/Engine.h"
#include "engine/core/Element.h"
#include "engine/platform/Platform.h"
#include "engine/platform/TempDir.h"
#include "features/Audio_DontDestroy.h"
#include "features/DailyPuzzleManager.h"
#include "features/RibbonEffects.h"
#include "scenes/GameControllerConnections.h"
#include "scenes/InterfaceLanguage.h"
#include "services/AdsController.h"
#include "services/GA_LogManager.h"
#include "services/PlayFabLogin.h"
#include "ui/LanguageController.h"
#include "ui/PopupController.h"
#include "ui/ScreenController.h"
#include "ui/UIController.h"
#include "../services/FakeAdsSdk.h"

namespace game_testing {

using namespace Lexilink;

// Takes the place of either board. The overrides store what they were told and do not call the
// base, so nothing is drawn. Words, shakes, hints and set-up calls go into separate lists, so
// order is kept within a list but not between them.
template <typename Base>
struct RecordingBoard : engine::ComponentBase<RecordingBoard<Base>, Base> {
    std::vector<std::string> shown, shaken, calls;
    std::vector<std::pair<std::string, int>> hinted;
    void Initialize() override { calls.push_back("Initialize"); }
    void Setup(const ActiveLevel&) override { calls.push_back("Setup"); }
    void Clear() override { calls.push_back("Clear"); }
    void ShowWord(const WordData& w) override { shown.push_back(w.Word); }
    void ShakeWord(const WordData& w) override { shaken.push_back(w.Word); }
    void ShowLetterForHint(const WordData& w, int32_t i) override { hinted.emplace_back(w.Word, i); }
};
using GridBoard = RecordingBoard<WordBoardGrid>;
using ListBoard = RecordingBoard<WordBoardList>;

// Keeps the endings of spelled words in order, but just the latest letters and colour.
struct RecordingStrip : engine::ComponentBase<RecordingStrip, SelectedLetters> {
    std::vector<std::string> endings;
    std::string letters;
    engine::Color color;
    void SetSelectedLetters(const std::string& l, engine::Color c) override { letters = l, color = c; }
    void SetCorrect() override { endings.push_back("correct"); }
    void SetExtraWord(engine::Element*) override { endings.push_back("extra"); }
    void SetWrong() override { endings.push_back("wrong"); }
    void SetAlreadyFound() override { endings.push_back("already"); }
};

// Opens nothing; it keeps the closing handler so that a test can call it and play the closing of
// the popup. The Show with one argument leaves lastData and lastHandler from an earlier call in
// place.
struct RecordingPopups : PopupController {
    std::vector<std::string> shown;
    PopupData lastData;
    PopupClosedHandler lastHandler;
    void Show(const std::string& id) override { shown.push_back(id); }
    void Show(const std::string& id, PopupData data, PopupClosedHandler handler) override {
        shown.push_back(id);
        lastData = std::move(data);
        lastHandler = std::move(handler);
    }
};

struct RecordingScreens : ScreenController {
    std::vector<std::string> calls;
    void Home() override { calls.push_back("Home"); }
    void Back() override { calls.push_back("Back"); }
};

struct RecordingUI : UIController {
    int levelsStarted = 0, hintModeUpdates = 0;
    void OnNewLevelStarted() override { ++levelsStarted; }
    void UpdatePlayerSelectingHint() override { ++hintModeUpdates; }
};

struct RecordingAudio : Audio_DontDestroy {
    std::vector<std::string> played;
    void Play(const std::string& name) override { played.push_back(name); }
};

struct RecordingRibbons : engine::ComponentBase<RecordingRibbons, RibbonEffects> {
    int runs = 0;
    void Run_Animation(int32_t) override { ++runs; }
};

// Writes the different kinds of event as short texts into one list, so their order can be
// compared. A reward of 30 coins reads "earn Coin 30 ExtraWord/ExtraWord".
struct RecordingAnalytics : engine::AnalyticsSdk {
    std::vector<std::string> events;
    void ResourceEvent(engine::ResourceFlow flow, const std::string& currency, float amount, const std::string& type,
                       const std::string& id) override {
        // The amount is cut to a whole number, so 30.9 would read 30.
        events.push_back(std::string(flow == engine::ResourceFlow::Source ? "earn " : "spend ") + currency + " " +
                         std::to_string(static_cast<int>(amount)) + " " + type + "/" + id);
    }
    void ProgressionEvent(engine::ProgressionStatus status, const std::string& name) override {
        // A status other than Start is written as complete.
        events.push_back(std::string(status == engine::ProgressionStatus::Start ? "start " : "complete ") + name);
    }
    void SetCustomDimension01(const std::string& value) override { events.push_back("dimension " + value); }
};

// Builders of level file texts.
struct Word {
    std::string word;
    int row = 0, col = 0;
    bool vertical = false;
};
// Builds the text of a crossword level (type 0), with a start square and a direction for each
// word. Strings are put in without escaping, so ids, letters and words must hold no quotes or
// backslashes.
inline std::string Grid(const std::string& id, const std::string& letters, int rows, int cols, const std::vector<Word>& words) {
    std::string text = R"({"id":")" + id + R"(","type":0,"letters":")" + letters + R"(","rowCount":)" +
                       std::to_string(rows) + R"(,"colCount":)" + std::to_string(cols) + R"(,"words":[)";
    for (size_t i = 0; i < words.size(); ++i) {
        const Word& w = words[i];
        // The comma goes in front of the words after the first, so an empty list still gives a
        // valid empty array.
        text += (i ? "," : "") + std::string(R"({"word":")") + w.word + R"(","rowIndex":)" + std::to_string(w.row) +
                R"(,"colIndex":)" + std::to_string(w.col) + R"(,"vertical":)" + (w.vertical ? "true" : "false") + "}";
    }
    return text + "]}";
}
// Builds the text of a list level (type 1), whose words have no position: List("L2", "ACT",
// {"CAT"}) gives {"id":"L2","type":1,"letters":"ACT","words":[{"word":"CAT"}]}. Nothing is escaped
// here either.
inline std::string List(const std::string& id, const std::string& letters, const std::vector<std::string>& words) {
    std::string text = R"({"id":")" + id + R"(","type":1,"letters":")" + letters + R"(","words":[)";
    for (size_t i = 0; i < words.size(); ++i) text += (i ? "," : "") + std::string(R"({"word":")") + words[i] + "\"}";
    return text + "]}";
}

// The order of files is the order of level indexes, so the last number in StartLevel(0, 0, 1)
// picks files[1].
inline CategoryInfo MakeCategory(const std::string& name, const std::vector<std::string>& files, int coins = 100) {
    CategoryInfo category;
    category.displayName = name;
    category.coinsAwarded = coins;
    for (const auto& f : files) category.levelFiles.push_back(TextAsset::FromText(f));
    return category;
}

// n one-word list levels "L1".."Ln" of word "CAT" (letters "CAT"), split into categories.
inline std::vector<PackInfo> SimplePacks(const std::vector<std::vector<int>>& categoriesPerPack, const std::string& word = "CAT") {
    std::vector<PackInfo> packs;
    // Not reset between categories or packs, so ids stay unique: {{2, 1}, {1}} gives L1 and L2 in
    // CAT0_0, L3 in CAT0_1, and L4 in CAT1_0 of PACK1.
    int number = 1;
    for (size_t p = 0; p < categoriesPerPack.size(); ++p) {
        // The reference holds until the next emplace_back, which may move the packs, so it is used
        // within this pass alone.
        PackInfo& pack = packs.emplace_back();
        pack.packName = "PACK" + std::to_string(p);
        for (size_t c = 0; c < categoriesPerPack[p].size(); ++c) {
            std::vector<std::string> files;
            for (int k = 0; k < categoriesPerPack[p][c]; ++k, ++number)
                files.push_back(List("L" + std::to_string(number), word, {word}));
            pack.categoryInfos.push_back(MakeCategory("CAT" + std::to_string(p) + "_" + std::to_string(c), files));
        }
    }
    return packs;
}

// Construction makes a platform and an engine but no scene. A derived constructor or the test
// fills in the settings members, and Start then builds the scene from them; a setting changed
// later takes effect at the next Start.
class GameFixture : public ::testing::Test {
protected:
    GameFixture() { MakePlatformAndEngine("data"); }

    // A fresh platform (with its own data directory under the fixture's folder) and engine.
    void MakePlatformAndEngine(const std::string& dataFolder) {
        // The engine goes before the platform and is made again after it. Its scene goes with it,
        // so the pointers set by Build must not be used until the next Start.
        engine.reset();
        platform.reset();
        engine::Platform::Options options;
        // A folder name used before gives the new platform the same directory, so a test can
        // restart on stored data; another name gives a separate one.
        options.dataDirectory = dir.path() / dataFolder;
        options.contentDirectory = dir.path() / "content";
        options.seed = 7;
        options.languageCode = "EN";
        platform = std::make_unique<engine::Platform>(std::move(options));
        engine = std::make_unique<engine::Engine>();
    }
    // The engine is taken down here and not left to the members' own destruction: adsSdk is
    // declared after engine and would be destroyed first, while the scene's AdsController still
    // holds a pointer to it.
    ~GameFixture() override {
        engine.reset();
        platform.reset();
    }

    engine::Preferences& prefs() { return platform->prefs(); }

    // Builds the scene (again) and answers its controller after its start-up ran.
    GameController& Start(const std::string& sceneName = "Main_Grid_English") {
        // The builder reads the settings when it runs, which is during LoadSceneNow, so by the
        // return game points at the new controller. A reference from an earlier Start belongs to
        // the replaced scene.
        engine->scenes().RegisterBuilder(sceneName, [this](engine::Scene& scene) { Build(scene); });
        engine->scenes().LoadSceneNow(sceneName);
        return *game;
    }

    void Build(engine::Scene& scene) {
        engine::Element& root = scene.root();
        auto& services = root.CreateChild("Services");
        audio = &services.AddComponent<RecordingAudio>();
        daily = &services.AddComponent<DailyPuzzleManager>();
        daily->isDailyPuzzle = dailyPuzzle;
        economy = &services.AddComponent<PlayFabLogin>();
        economy->bonus_Coin_Playfab = pendingBonus;
        analytics = &services.AddComponent<GA_LogManager>();
        analytics->SetSdk(analyticsSdk);
        language = &services.AddComponent<LanguageController>();
        language->Language = languageCode;
        ads = &services.AddComponent<AdsController>();
        // Points at the fixture's own SDK, so a test can drive ads through adsSdk, and the same
        // one serves after a scene is rebuilt.
        ads->adsSdk = &adsSdk;
        ads->currentLanguage = InterfaceLanguageCode;  // as the start-up scene connects it

        auto& ui = root.CreateChild("UI");
        popups = &ui.AddComponent<RecordingPopups>();
        screens = &ui.AddComponent<RecordingScreens>();
        uiController = &ui.AddComponent<RecordingUI>();
        coins = &ui.AddComponent<CoinController>();

        auto& board = root.CreateChild("Board");
        grid = &board.CreateChild("Grid").AddComponent<GridBoard>();
        list = &board.CreateChild("List").AddComponent<ListBoard>();
        wheel = &board.CreateChild("Wheel").AddComponent<LetterWheel>();
        strip = &board.CreateChild("Strip").AddComponent<RecordingStrip>();
        counter = &board.CreateChild("ExtraWords").AddComponent<ExtraWords>();
        ribbons = &board.CreateChild("Ribbons").AddComponent<RecordingRibbons>();

        // These objects start inactive, so activeSelf() being true later shows that the controller
        // opened them.
        auto popup = [&root](const char* name) {
            engine::Element& e = root.CreateChild(name);
            e.SetActive(false);
            return &e;
        };
        game = &root.CreateChild("Game").AddComponent<GameController>();
        // Runs before the assignments below, so where both set a member, the recording parts and
        // the test's settings win.
        ConnectGameController(*game);
        game->wordBoardGrid = grid;
        game->wordBoardList = list;
        game->letterWheel = wheel;
        game->selectedLetters = strip;
        game->extraWords = counter;
        game->ribbonEffects_Reference = ribbons;
        game->ExtraWord_PopUp = popup("ExtraWordPopUp");
        game->tutorial_gObj = popup("Tutorial");
        game->passedLevel_PopUp = popup("PassedLevel");
        game->completedCategory_gObj = popup("CategoryFinished");
        game->DailyPuzzle_Finish = popup("DailyFinish");
        game->rateUs_PopUp = popup("RateUs");
        game->multiHint_Trasparent = &root.CreateChild("MultiHintLocked");
        game->multiHint_Cost_obj = popup("MultiHintPrice");
        // Copied and not moved, so a second Start can build from the same packs.
        game->packInfos = packs;
        game->wordFile = TextAsset::FromText(words);
        // Comes last, so a test can change what was set above before the controller's start-up
        // runs.
        if (configure) configure(*game);
    }

    // Spells every listed word on the wheel.
    void Spell(std::initializer_list<const char*> spelled) {
        // Fires the wheel's event, so the word reaches the controller through its subscription.
        // The outcome is not returned and shows in the recorders; a test that needs it calls
        // OnWordSelected on the controller. The wheel is null before Start.
        for (const char* w : spelled) wheel->OnWordSelected.Invoke(w);
    }
    // Needs a started level, as CurrentActiveLevel is null before that. The record can still be
    // read once the level is completed.
    LevelSaveData& Record() { return *game->CurrentActiveLevel()->levelSaveData; }

    // Declared first so that it is destroyed last, after the platform that keeps its data in it.
    engine::testing::TempDir dir;
    std::unique_ptr<engine::Platform> platform;
    std::unique_ptr<engine::Engine> engine;
    std::shared_ptr<RecordingAnalytics> analyticsSdk = std::make_shared<RecordingAnalytics>();
    FakeAdsSdk adsSdk;

    // Scene settings, read by Build.
    std::vector<PackInfo> packs = SimplePacks({{3}});
    // With CAT as the word of the default levels, ACT and TAC are left as extra words.
    std::string words = "ACT\nTAC\nCAT";
    bool dailyPuzzle = false;
    int pendingBonus = 0;
    std::string languageCode = "EN";
    // May stay empty; Build calls it when it is set.
    std::function<void(GameController&)> configure;

    // From here on the pointers lead into the current scene, which owns the components: they are
    // null before the first Start and set anew by each Build.
    GameController* game = nullptr;
    GridBoard* grid = nullptr;
    ListBoard* list = nullptr;
    LetterWheel* wheel = nullptr;
    RecordingStrip* strip = nullptr;
    ExtraWords* counter = nullptr;
    RecordingRibbons* ribbons = nullptr;
    RecordingPopups* popups = nullptr;
    RecordingScreens* screens = nullptr;
    RecordingUI* uiController = nullptr;
    CoinController* coins = nullptr;
    RecordingAudio* audio = nullptr;
    DailyPuzzleManager* daily = nullptr;
    PlayFabLogin* economy = nullptr;
    GA_LogManager* analytics = nullptr;
    LanguageController* language = nullptr;
    AdsController* ads = nullptr;
};

}  // namespace game_testing
