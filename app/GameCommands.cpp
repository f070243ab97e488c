/*
 * Adds the commands that read the running game and play it. State gathers one snapshot from the
 * game's singletons, level records and scene elements, with helpers that answer JSON null for a
 * part that is absent. SpellOnWheel works the other way: it sends keys, taps or a drag through the
 * pointer router and listens to the wheel and the game to learn what came of the word. The
 * remaining commands list stored preferences, set the wall clock and load a scene. Failures are
 * thrown as DriverError, which the driver turns into failed answers.
 */
#include "GameCommands.h"

#include <algorithm>
#include <climits>
#include <optional>

#include "Autoplay.h"
#include "Driver.h"
#include "board/LetterUI.h"
#include "board/LetterWheel.h"
#include "board/SelectedLetters.h"
#include "board/WordBoard.h"
#include "board/WordBoardCell.h"
#include "board/WordBoardGrid.h"
#include "board/WordBoardList.h"
#include "core/GameController.h"
#include "core/LevelData.h"
#include "core/LevelSaveData.h"
#include "core/PlayerStatistics.h"
#include "core/WordOutcome.h"
#include "engine/ads/DesktopAdsSdk.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/Locale.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Unicode.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/Text.h"
#include "features/DailyPuzzleManager.h"
#include "features/OpenDailyPuzzle.h"
#include "services/AdsController.h"
#include "ui/LanguageController.h"
#include "ui/Popup.h"
#include "ui/PopupController.h"
#include "ui/ScreenController.h"
#include "ui/StatisticsPage.h"
#include "ui/WordFeedbackLine.h"
#include "ui/WordReviewPanel.h"

namespace Lexilink {

namespace {

using Json = Driver::Json;

// The point used both for the wheel positions that state reports and for the presses SpellOnWheel
// makes, so a client dragging between reported points does the same as the spell command.
engine::Vec2 ScreenCentre(Driver& driver, const engine::Element& element) {
    const Driver::ScreenRect r = driver.ScreenRectOf(element);
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// The switch has no default, so a compiler can warn when a new state lacks a name; the return
// after it serves values outside the enumerators.
const char* CellState(WordBoardCell::State state) {
    switch (state) {
        case WordBoardCell::State::Blank: return "blank";
        case WordBoardCell::State::Hint: return "hint";
        case WordBoardCell::State::Found: return "found";
    }
    return "blank";
}

// Answers null when no level is active or its data is absent. The save record is optional: without
// it words count as not found, their hints are empty and the extra words are 0.
Json ActiveLevelState(Driver& driver, GameController& game) {
    const ActiveLevel* level = game.CurrentActiveLevel();
    if (!level || !level->levelData) return nullptr;
    const LevelData& data = *level->levelData;
    const LevelSaveData* record = level->levelSaveData;
    Json out{{"id", data.Id()},
             {"gameLevelNumber", data.GameLevelNumber},
             {"packIndex", data.PackIndex},
             {"categoryIndex", data.CategoryIndex},
             {"levelIndex", data.LevelIndex},
             {"categoryLevelNumber", data.CategoryLevelNumber},
             {"kind", data.LevelType() == LevelKind::Grid ? "grid" : "list"},
             {"letters", data.Letters()}};

    Json wheel = Json::array();
    // The cast gives null for a missing wheel as well as for one of another type, and the answer
    // then carries an empty array.
    if (auto* letterWheel = dynamic_cast<LetterWheel*>(game.letterWheel))
        for (LetterUI* letter : letterWheel->letterUIs) {
            if (!letter) continue;
            const engine::Vec2 centre = ScreenCentre(driver, letter->element());
            wheel.push_back({{"letter", letter->letterText ? letter->letterText->text() : std::string()},
                             {"x", centre.x},
                             {"y", centre.y}});
        }
    out["wheel"] = std::move(wheel);

    // Grid and list levels have separate boards, so the level's kind picks which one is asked for
    // cells. If that board is missing, each word still appears, with empty cells.
    auto* board = dynamic_cast<WordBoard*>(data.LevelType() == LevelKind::Grid ? game.wordBoardGrid : game.wordBoardList);
    Json words = Json::array();
    for (const WordData& word : data.Words()) {
        Json entry{{"word", word.Word}, {"found", record && record->IsFound(word.Word)}};
        Json hints = Json::array();
        // Hint flags are stored beside the word's text, so the entry is found by comparing words.
        // They are copied in stored order, and a word without an entry keeps an empty array.
        if (record)
            for (const auto& [hinted, flags] : record->hintIndicesUsed)
                if (hinted == word.Word)
                    for (bool flag : flags) hints.push_back(flag);
        entry["hints"] = std::move(hints);
        Json cells = Json::array();
        if (board)
            for (WordBoardCell* cell : board->GetWordGridCells(word)) {
                if (!cell) continue;
                cells.push_back({{"row", cell->Row},
                                 {"col", cell->Col},
                                 {"letter", cell->letterText ? cell->letterText->text() : std::string()},
                                 {"state", CellState(cell->CurrentState)}});
            }
        entry["cells"] = std::move(cells);
        words.push_back(std::move(entry));
    }
    out["words"] = std::move(words);
    out["extraWordsThisLevel"] = record ? record->extraWords : 0;
    return out;
}

// The daily puzzle's state and, on a main screen, its button's lock and countdown.
Json DailyState(engine::Engine& engine) {
    const DailyPuzzleManager* manager = DailyPuzzleManager::Instance();
    if (!manager) return nullptr;
    Json daily{{"isDailyPuzzle", manager->isDailyPuzzle}, {"locked", manager->isPuzzle_Lock}};
    const OpenDailyPuzzle* button = engine.FindObjectOfType<OpenDailyPuzzle>();
    // The label's text counts only while the label is active in the hierarchy; otherwise the
    // countdown is null, so old text on a hidden label is not reported.
    const bool counting = button && button->countDown_Text && button->countDown_Text->element().activeInHierarchy();
    daily["countdown"] = counting ? Json(button->countDown_Text->text()) : Json(nullptr);
    return daily;
}

// The adverts: null without an advertising service, else what is on screen and what is ready.
Json AdsState() {
    const AdsController* ads = AdsController::Instance();
    if (!ads || !ads->adsSdk) return nullptr;
    Json out{{"videoReady", ads->RewardedVideoReady()}};
    // What is on screen can be read only from the desktop service. With another one, "showing" and
    // "label" are null, "secondsLeft" is 0 and "banner" is false, while "videoReady" still holds.
    const auto* desktop = dynamic_cast<const engine::DesktopAdsSdk*>(ads->adsSdk);
    const std::string kind = desktop ? desktop->showingKind() : std::string();
    out["showing"] = kind.empty() ? Json(nullptr) : Json(kind);
    // The kind is empty whenever desktop is null, so testing it also guards this call.
    out["label"] = kind.empty() ? Json(nullptr) : Json(desktop->showingLabel());
    out["secondsLeft"] = desktop ? desktop->rewardedSecondsLeft() : 0.0;
    out["banner"] = desktop && desktop->bannerVisible();
    return out;
}

// Why the last spelled word was refused, while the line says it.
Json FeedbackState(engine::Engine& engine) {
    const WordFeedbackLine* line = engine.FindObjectOfType<WordFeedbackLine>(true);
    // An empty key means the line is saying nothing at the moment, so the whole feedback is null.
    if (!line || line->shownKey().empty()) return nullptr;
    return Json{{"word", line->shownWord()}, {"reason", line->shownKey()}, {"text", line->shownText()}};
}

// The review of the finished level, while it is open.
Json ReviewState(engine::Engine& engine) {
    const WordReviewPanel* review = engine.FindObjectOfType<WordReviewPanel>(true);
    if (!review || !review->isOpen()) return nullptr;
    Json selected = nullptr;
    if (!review->selectedWord().empty()) {
        // Three cases can be told apart: null when no word is selected, a word with null lemma and
        // no senses when it has no meaning, and a word with its senses. The lemma stays null if
        // the meaning has an empty one.
        selected = Json{{"word", review->selectedWord()}, {"lemma", nullptr}, {"senses", Json::array()}};
        if (const auto& meaning = review->selectedMeaning()) {
            if (!meaning->lemma.empty()) selected["lemma"] = meaning->lemma;
            selected["senses"] = meaning->senses;
        }
    }
    // The count of other words is given even while they are hidden; the words themselves are
    // listed only once the panel shows them, so a client sees what a player sees.
    return Json{{"levelWords", review->levelWords()},
                {"extraWords", review->extraWords()},
                {"otherWordsCount", review->otherWords().size()},
                {"otherWordsShown", review->otherWordsShown()},
                {"otherWords", review->otherWordsShown() ? Json(review->otherWords()) : Json::array()},
                {"hasMeanings", review->hasMeanings},
                {"selected", std::move(selected)}};
}

// Used for both the fresh count and the page's figures, so the two objects have the same keys and
// can be compared directly.
Json SummaryJson(const StatisticsSummary& s) {
    return Json{{"levelsCompleted", s.levelsCompleted},
                {"wordsFound", s.wordsFound},
                {"extraWordsFound", s.extraWordsFound},
                {"hintsUsed", s.hintsUsed},
                {"coinsEarned", s.coinsEarned},
                {"coinsSpent", s.coinsSpent},
                {"daysPlayed", s.daysPlayed},
                {"dailyStreak", s.dailyStreak},
                {"dailyBestStreak", s.dailyBestStreak}};
}

// The statistics as counted now, and what the page shows while it is open.
Json StatisticsState(engine::Engine& engine, GameController& game, const std::string& languageCode) {
    // The top-level figures are computed at the time of the call, while "shown" holds what the
    // open page displays. A difference between them means the page shows older figures.
    Json out = SummaryJson(PlayerStatistics::Summary(game, languageCode));
    const StatisticsPage* page = engine.FindObjectOfType<StatisticsPage>(true);
    out["pageOpen"] = page && page->isOpen();
    out["shown"] = page && page->isOpen() ? SummaryJson(page->shown()) : Json(nullptr);
    return out;
}

// Every panel layer showing that the popup controller does not list: each is a full-screen layer
// with its own "Dim" cover (the privacy notice, the daily bonus and finish, the category finish,
// the rating prompt, the online popups, …), named by its element without "Popup_".
void AddPanelLayersShowing(const engine::Element& element, Json& popups) {
    if (!element.activeInHierarchy()) return;
    bool dimmed = false;
    // Only direct children are looked at. The element itself is active in the hierarchy here, so
    // the child's own flag is enough to tell that the cover is showing.
    for (size_t i = 0; i < element.childCount(); ++i)
        dimmed = dimmed || (element.child(i)->name() == "Dim" && element.child(i)->activeSelf());
    if (dimmed) {
        std::string id = element.name();
        // rfind with position 0 tests for a prefix: "Popup_rating" becomes "rating", while a name
        // without the prefix is kept whole.
        if (id.rfind("Popup_", 0) == 0) id = id.substr(6);
        // A popup the controller has already listed can have a cover too, so an id already present
        // is not added again. This works only if the controller's popups go in before this walk.
        if (std::find(popups.begin(), popups.end(), Json(id)) == popups.end()) popups.push_back(id);
    }
    // A layer may sit inside another, so the walk goes on below a dimmed element; outer layers are
    // listed before inner ones.
    for (size_t i = 0; i < element.childCount(); ++i) AddPanelLayersShowing(*element.child(i), popups);
}

// Works with whatever exists: a missing singleton gives null for its key. The popup list is filled
// in a fixed order, the controller's first, because the later walk over panel layers skips ids
// already there.
Json State(Driver& driver) {
    engine::Engine& engine = driver.engine();
    Json out{{"scene", engine.scenes().activeSceneName()}};
    ScreenController* screens = ScreenController::Instance();
    out["screen"] = screens ? Json(screens->CurrentScreenId()) : Json(nullptr);
    const LanguageController* language = LanguageController::Instance();
    out["language"] = language ? Json(language->Language) : Json(nullptr);

    Json popups = Json::array();
    if (PopupController* controller = PopupController::Instance())
        for (const auto& info : controller->popupInfos)
            if (info.popup && info.popup->isShowing) popups.push_back(info.popupId);
    GameController* game = GameController::Instance();
    // The extra-words reward opens on its own, not through the popup controller.
    if (game && game->ExtraWord_PopUp && game->ExtraWord_PopUp->activeInHierarchy()) popups.push_back("extra_words");
    if (game && game->tutorial_gObj && game->tutorial_gObj->activeInHierarchy()) popups.push_back("tutorial");
    if (engine::Scene* scene = engine.scenes().activeScene()) AddPanelLayersShowing(scene->root(), popups);
    // Panels can also live in the persistent scene, apart from the active one, so both trees are
    // walked.
    AddPanelLayersShowing(engine.scenes().persistentScene().root(), popups);
    if (const AdsController* ads = AdsController::Instance(); ads && ads->adsSdk)
        if (const auto* desktop = dynamic_cast<const engine::DesktopAdsSdk*>(ads->adsSdk); desktop && !desktop->showingKind().empty())
            popups.push_back("advert");
    out["popups"] = std::move(popups);
    const engine::FocusNavigator* navigator = engine::FocusNavigator::OfActiveScene();
    const engine::Element* focused = navigator ? navigator->focused() : nullptr;
    out["focus"] = focused ? Json(focused->name()) : Json(nullptr);
    out["daily"] = DailyState(engine);
    out["ads"] = AdsState();

    // Without a game the answer ends here with "game" set to null. Coins, level, review and the
    // other keys below are then absent, so a client should look at "game" before reading them.
    if (!game) {
        out["game"] = nullptr;
        return out;
    }
    out["coins"] = game->Coins;
    out["gamePoints"] = game->GamePoints;
    out["next"] = {{"packIndex", game->NextPackIndex},
                   {"categoryIndex", game->NextCategoryIndex},
                   {"levelIndex", game->NextLevelIndex}};
    out["lastLevelCompleted"] = game->LastLevelCompleted;
    out["extraWords"] = game->found_Extra_Words_Number;
    out["playerSelectingHint"] = game->PlayerSelectingHint;
    out["strip"] = game->selectedLetters ? game->selectedLetters->ShownLetters() : std::string();
    out["level"] = ActiveLevelState(driver, *game);
    out["feedback"] = FeedbackState(engine);
    out["review"] = ReviewState(engine);
    // Statistics are counted for one language: the controller's current one, or the stored one
    // when there is no controller.
    out["statistics"] = StatisticsState(engine, *game, language ? language->Language : PlayerStatistics::StoredLanguage());
    return out;
}

}  // namespace

// Names match exactly, and an unknown one throws, so the spell command fails before any input is
// sent.
WheelInput WheelInputNamed(const std::string& name) {
    if (name == "drag") return WheelInput::Drag;
    if (name == "keys") return WheelInput::Keys;
    if (name == "taps") return WheelInput::Taps;
    throw DriverError("\"input\" must be \"drag\", \"keys\" or \"taps\"");
}

namespace {

// Types each letter as a player would, in lower case of the level's language, then Enter.
void TypeOnWheel(Driver& driver, const std::string& word) {
    const LanguageController* language = LanguageController::Instance();
    const engine::Locale& locale = engine::Locale::ForLanguage(language ? language->Language : "EN");
    engine::PointerRouter& router = driver.router();
    // Split by code point and not by byte, as a letter outside ASCII takes several bytes in UTF-8
    // and must be sent as one key.
    for (const std::string& character : engine::Unicode::SplitCodePoints(word)) {
        const std::string typed = locale.ToLower(character);
        // SendKey's result tells whether the key was taken. Stopping at the first refused letter
        // names the culprit, where going on would submit a different word.
        if (!router.SendKey({engine::KeyPress::Key::Text, typed}))
            throw DriverError("typing \"" + typed + "\" selected no wheel letter for " + word);
    }
    if (!router.SendKey({engine::KeyPress::Key::Enter, ""})) throw DriverError("Enter did not submit " + word);
}

}  // namespace

// Resolves the word to wheel letters first, then plays it in the chosen way and returns the name
// of the outcome the game reported. The word must match the wheel's texts exactly, case included,
// and a level must be active. It ends by stepping the engine one frame.
std::string SpellOnWheel(Driver& driver, const std::string& word, WheelInput input) {
    GameController* game = GameController::Instance();
    auto* letterWheel = game ? dynamic_cast<LetterWheel*>(game->letterWheel) : nullptr;
    if (!letterWheel || !game->CurrentActiveLevel()) throw DriverError("no level is being played");
    LetterWheel& wheel = *letterWheel;

    // One wheel letter per character of the word, each used once.
    std::vector<LetterUI*> path;
    std::vector<bool> used(wheel.letterUIs.size(), false);
    for (const std::string& character : engine::Unicode::SplitCodePoints(word)) {
        bool matched = false;
        for (size_t i = 0; i < wheel.letterUIs.size(); ++i) {
            LetterUI* letter = wheel.letterUIs[i];
            // Takes the first unused letter with that text. For BOOK, the first O takes one wheel
            // letter and marks it used, so the second O needs another; a wheel with a single O
            // ends in the error below.
            if (used[i] || !letter || !letter->letterText || letter->letterText->text() != character) continue;
            used[i] = true;
            path.push_back(letter);
            matched = true;
            break;
        }
        if (!matched) throw DriverError("the wheel has no free letter \"" + character + "\" for " + word);
    }
    if (path.empty()) throw DriverError("empty word");

    std::string reported;
    bool reportedAny = false;
    // Records what the wheel itself says was spelled, so a drag that brushed a wrong letter is
    // noticed below. If it reports more than once, the last word counts.
    const uint64_t subscription = wheel.OnWordSelected.Subscribe([&](const std::string& w) {
        reported = w;
        reportedAny = true;
    });
    // What the game did with the word, as the game itself decided it.
    std::optional<WordOutcome> outcome;
    // An empty optional means the game has not judged the word, which is kept apart from every
    // real outcome.
    const uint64_t checked =
        game->OnWordChecked.Subscribe([&](const std::string&, WordOutcome result) { outcome = result; });
    if (input == WheelInput::Keys) {
        TypeOnWheel(driver, word);
    } else if (input == WheelInput::Taps) {
        engine::PointerRouter& router = driver.router();
        // The last letter is tapped a second time to hand the word in, since lifting the pointer
        // after a single tap does not end the word: CAT takes four taps, C, A, T and T.
        path.push_back(path.back());
        for (LetterUI* letter : path) {
            // The centre is worked out anew for each tap, in case the letters have moved since the
            // last one.
            const engine::Vec2 at = ScreenCentre(driver, letter->element());
            router.PointerDown(at);
            router.PointerUp(at);
        }
    } else {
        engine::PointerRouter& router = driver.router();
        engine::Vec2 previous = ScreenCentre(driver, path.front()->element());
        // The pointer goes down once and stays down until the last letter, so the whole word is a
        // single gesture. A word of one letter is a press and release without moves.
        router.PointerDown(previous);
        for (size_t i = 1; i < path.size(); ++i) {
            const engine::Vec2 next = ScreenCentre(driver, path[i]->element());
            // Through a few points in between, as a finger moves.
            for (int step = 1; step <= 4; ++step) {
                // t runs through 0.25, 0.5, 0.75 and 1, so the fourth move lands on the letter's
                // centre. From x = 100 to x = 200 the moves go to 125, 150, 175 and 200.
                const float t = static_cast<float>(step) / 4;
                router.PointerMove({previous.x + (next.x - previous.x) * t, previous.y + (next.y - previous.y) * t});
            }
            previous = next;
        }
        router.PointerUp(previous);
    }
    wheel.OnWordSelected.Unsubscribe(subscription);
    game->OnWordChecked.Unsubscribe(checked);
    // The listeners are gone before this frame runs, so both reports must arrive while the input
    // is being handled. A word checked only in a later frame would count as not checked.
    driver.engine().Step();

    // The checks go from the earliest stage to the latest: nothing reported, another word
    // reported, then a word the game did not judge. The error thus names the first stage that
    // failed.
    if (!reportedAny) throw DriverError("the wheel reported no word for " + word);
    if (reported != word) throw DriverError("the wheel spelled " + reported + " instead of " + word);
    if (!outcome) throw DriverError("the game did not check " + word);
    return std::string(WordOutcomeName(*outcome));
}

namespace {

Json Spell(const Json& command, Driver& driver) {
    const std::string word = Driver::StringField(command, "word");
    // Without "input" the word is dragged.
    const WheelInput input = command.contains("input") ? WheelInputNamed(Driver::StringField(command, "input")) : WheelInput::Drag;
    return Json{{"word", word}, {"ending", SpellOnWheel(driver, word, input)}};
}

Json Prefs() {
    engine::Platform* platform = engine::Platform::Current();
    if (!platform) throw DriverError("no platform");
    engine::Preferences& prefs = platform->prefs();
    Json values = Json::object();
    for (const std::string& key : prefs.Keys()) {
        // Tells integers from strings by reading twice with different defaults. A stored 7 gives 7
        // both times; an entry that is no integer gives back the two defaults, which differ, and
        // is read as a string. Even a stored INT32_MIN works, because both reads then return it.
        const int32_t low = prefs.GetInt(key, INT32_MIN), high = prefs.GetInt(key, INT32_MAX);
        if (low == high)
            values[key] = low;
        else
            values[key] = prefs.GetString(key);
    }
    return Json{{"prefs", std::move(values)}};
}

// "YYYY-MM-DDTHH:MM:SS" exactly: nineteen characters, a day the month has, nothing after.
bool ReadLocalTime(const std::string& text, int& year, int& month, int& day, int& hour, int& minute, int& second) {
    static constexpr char kPattern[] = "dddd-dd-ddTdd:dd:dd";
    // sizeof counts the closing zero byte, so 20 - 1 leaves the 19 characters required.
    if (text.size() != sizeof kPattern - 1) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        // A 'd' in the pattern stands for any digit, and other characters must match as they are.
        // This also rules out signs and spaces, so the number conversions below get digits only.
        if (kPattern[i] == 'd' ? !digit : text[i] != kPattern[i]) return false;
    }
    const auto number = [&text](size_t at, size_t length) { return std::stoi(text.substr(at, length)); };
    year = number(0, 4), month = number(5, 2), day = number(8, 2);
    hour = number(11, 2), minute = number(14, 2), second = number(17, 2);
    // The month is checked before it indexes the table of days. The outputs are already written by
    // now, so callers must ignore them when the answer is false.
    if (month < 1 || month > 12 || hour > 23 || minute > 59 || second > 59) return false;
    // 2024 and 2000 are leap years and 1900 is not: it divides by 100 but not by 400, so
    // 1900-02-29 is refused.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int days = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
    return day >= 1 && day <= days;
}

Json Clock(const Json& command) {
    const std::string local = Driver::StringField(command, "local");
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // Checked before the platform is asked for a settable clock, so a bad time leaves the clock as
    // it was.
    if (!ReadLocalTime(local, year, month, day, hour, minute, second))
        throw DriverError("\"local\" must be a date and time that exists, as YYYY-MM-DDTHH:MM:SS");
    engine::Platform* platform = engine::Platform::Current();
    if (!platform) throw DriverError("no platform");
    engine::SettableWallClock& clock = platform->UseSettableClock();
    // Only the local date and time change; the UTC offset is read from the clock and handed back
    // to it.
    clock.Set(year, month, day, hour, minute, second, clock.Now().utcOffsetSeconds);
    return Json{{"local", local}};
}

Json LoadScene(const Json& command, Driver& driver) {
    const std::string name = Driver::StringField(command, "name");
    engine::SceneManager& scenes = driver.engine().scenes();
    // Refused before loading, so an unknown name leaves the current scene in place.
    if (!scenes.HasBuilder(name)) throw DriverError("unknown scene \"" + name + "\"");
    scenes.LoadScene(name);
    // One frame is run before answering, and the scene's name is read afterwards, so the answer
    // tells which scene is active by then.
    driver.engine().Step();
    return Json{{"scene", scenes.activeSceneName()}};
}

}  // namespace

// Must run before the driver starts reading commands that need these names. The prefs and clock
// handlers ignore the driver because they reach the platform through Platform::Current().
void RegisterGameCommands(Driver& driver) {
    driver.Register("state", [](const Json&, Driver& d) { return State(d); });
    driver.Register("spell", [](const Json& command, Driver& d) { return Spell(command, d); });
    driver.Register("prefs", [](const Json&, Driver&) { return Prefs(); });
    driver.Register("clock", [](const Json& command, Driver&) { return Clock(command); });
    driver.Register("load_scene", [](const Json& command, Driver& d) { return LoadScene(command, d); });
    RegisterAutoplay(driver);
}

}  // namespace Lexilink
