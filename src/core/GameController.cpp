/*
 * Runs a game scene from wake-up to the start of each level. Awake connects the boards and the
 * letter wheel, prepares the level data, has the word file read in the background, restores
 * progress and balance, and finds the next level to play. Starting a level narrows from indices to
 * a level and then to an ActiveLevel, which joins the level with its saved record and is handed to
 * the boards and the wheel. Records are looked up by level id, and their completed flag decides
 * which level comes next. Collaborators are fetched at each use and may be absent.
 */
#include "core/GameController.h"

#include <algorithm>
#include <chrono>

#include "core/CoinAmounts.h"
#include "core/LevelCatalogue.h"
#include "core/PlayerStatistics.h"
#include "engine/core/Element.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace Lexilink {

namespace {

// Null while no platform exists, so callers test the answer before use.
engine::Preferences* Prefs() {
    engine::Platform* platform = engine::Platform::Current();
    return platform ? &platform->prefs() : nullptr;
}

void SetActive(engine::Element* element, bool active) {
    if (element) element->SetActive(active);
}

}  // namespace

GameController::~GameController() {
    // The worker reads with this scene's text rules, which may refer to the platform's locale.
    if (wordsReading_.valid()) wordsReading_.wait();
}

// The order counts: level data and saved records must be in place before the next level is
// searched for, and the balance must be set before waiting coins are paid, or setting it would
// overwrite the payment.
void GameController::Awake() {
    registered_ = SetInstance();
    if (!registered_) return;  // a second controller stays inert

    for (LevelBoard* board : {wordBoardGrid, wordBoardList}) {
        if (!board) continue;
        board->Initialize();
        board->OnWordBoardCellClicked.Subscribe([this](int32_t row, int32_t col) { OnWordGridCellClicked(row, col); });
        board->OnCoinSquaresCollected.Subscribe(
            [this](const std::vector<engine::Element*>& coinObjects, CoinSquareReveal reveal) {
                CollectCoinSquares(coinObjects, reveal);
            });
    }
    if (letterWheel) {
        letterWheel->Initialize();
        letterWheel->OnWordSelected.Subscribe([this](const std::string& word) { OnWordSelected(word); });
        letterWheel->OnSelectedLettersUpdated.Subscribe([this](const std::string& letters) { OnSelectedLettersUpdated(letters); });
    }

    // Comes before the word file reading because it fills in textRules, which the worker is given.
    CreateCategoryLevelDatas();
    // On a worker while the rest starts, unless the scene started it with the catalogue.
    if (!allWordsLoaded_ && !wordsReading_.valid()) wordsReading_ = StartReadingWordFile(wordFile, textRules);

    engine::Preferences* prefs = Prefs();
    // A save that loads supplies the balance itself. Otherwise the preference store is asked, with
    // a warning for a value out of range, and a player without a stored balance begins with
    // coinsToStart, clamped silently.
    if (!LoadSave())
        Coins = prefs && prefs->HasKey("Coins") ? CoinAmounts::CheckedBalance(prefs->GetInt("Coins"), "the preference store")
                                                : CoinAmounts::ClampBalance(coinsToStart);
    if (CoinDisplay* coins = coinDisplay.get()) coins->SetCoinsText(Coins);

    if (IsDailyPuzzle()) SetNextLevelIndices_DailyPuzzle();
    else SetNextLevelIndices();

    load_Extra_Words_Method();

    if (CoinEconomy* cloud = economy.get(); cloud && cloud->HasWaitingCoins()) {
        // Taken out of the store in the same save that pays it.
        const int32_t waiting = cloud->TakeWaitingCoins();
        GiveCoins(waiting, "Playfab_BonusCoin");
    }

    if (prefs && !prefs->HasKey("User_Rate_OurGame")) StartRoutine(rateUs_Timer_Controller());
    if (prefs && prefs->HasKey("completedCategory_Count")) completedCategory_Count = prefs->GetInt("completedCategory_Count");
    // The key is written by StartLevel when the multi-hint is unlocked; here it brings the
    // unlocked look back in a new scene.
    if (prefs && prefs->HasKey("MultiHint")) {
        SetActive(multiHint_Cost_obj, true);
        SetActive(multiHint_Trasparent, false);
    }
}

bool GameController::IsDailyPuzzle() const {
    const DailyPuzzleState* manager = dailyPuzzle.get();
    return manager && manager->IsDailyPuzzle();
}

// Null when the scene has no board for the level's type, so the answer needs a check.
LevelBoard* GameController::BoardFor(const LevelData& levelData) const {
    switch (levelData.LevelType()) {
        case LevelData::Type::List: return wordBoardList;
        case LevelData::Type::Grid: return wordBoardGrid;
    }
    return nullptr;
}

void GameController::PlaySound(const std::string& soundName) const {
    if (GameSounds* audio = sounds.get()) audio->Play(soundName);
}

int32_t GameController::PriceOf(CoinPrice price) const {
    const CoinEconomy* values = economy.get();
    return values ? values->Price(price) : CoinEconomy::DefaultPrice(price);
}

// The upper bound is excluded: 0 and 3 give 0, 1 or 2. Without a platform the answer is lo every
// time.
int GameController::RandomRange(int lo, int hiExclusive) const {
    engine::Platform* platform = engine::Platform::Current();
    return platform ? platform->random().Range(lo, hiExclusive) : lo;
}

// ---- Catalogue ----

void GameController::CreateCategoryLevelDatas() {
    // A catalogue read on a worker comes with its level data made, with these rules.
    if (textRules && LevelCatalogue::HasCategoryLevelDatas(packInfos, textRules)) return;
    // Rules set beforehand are kept. Without a platform they stay null, and LoadWordFile then
    // falls back to default rules.
    if (!textRules) {
        if (engine::Platform* platform = engine::Platform::Current())
            textRules = std::make_shared<TextRules>(TextRules::FromLocale(platform->locale()));
    }
    LevelCatalogue::CreateCategoryLevelDatas(packInfos, textRules);
}

void GameController::LoadWordFile() {
    // A reading under way shares the word file's text: let it finish before reading here.
    if (wordsReading_.valid()) wordsReading_.wait();
    // Dropping the future discards the worker's result, so neither Update nor AllWords can later
    // take it over the words read here.
    wordsReading_ = {};
    static const TextRules kDefault;
    LevelCatalogue::LoadWordFile(wordFile, textRules ? *textRules : kDefault, allWords_);
    allWordsLoaded_ = true;
}

// Needs a valid future. get() waits for the worker and rethrows whatever it threw, so a failed
// reading ends in the handler with an empty word set. Either way the words count as loaded and the
// reading is not tried again.
void GameController::TakeReadWords() {
    try {
        ReadWords read = wordsReading_.get();
        // Messages gathered during the reading are written to the log here, on the calling thread.
        engine::Log::Replay(read.log);
        allWords_ = std::move(read.words);
    } catch (const std::exception& ex) {
        engine::Log::Error(std::string("[GameController] Cannot read the word file (") + ex.what() +
                           "): no word counts as an extra word");
        allWords_.Clear();
    }
    wordsReading_ = {};
    allWordsLoaded_ = true;
}

// The first call may block: it waits for a reading under way, or reads the file on the spot when
// none was started. Later calls return the set at once.
const WordSet& GameController::AllWords() {
    if (!allWordsLoaded_) {
        if (wordsReading_.valid()) TakeReadWords();
        else LoadWordFile();
    }
    return allWords_;
}

void GameController::Update(float) {
    // A wait of zero seconds only asks whether the worker is done, so no frame is held up. Taking
    // the words here spares the first AllWords call the wait.
    if (!allWordsLoaded_ && wordsReading_.valid() &&
        wordsReading_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        TakeReadWords();
}

// Without a picker the pack keeps the background it has.
void GameController::find_Background(PackInfo& packInfo, CategoryInfo& categoryInfo) {
    if (pickBackground) packInfo.background = pickBackground(packInfo, categoryInfo);
}

// The pointer leads into LevelDatas and holds only while that vector is not rebuilt. Looking a
// level up also picks the pack's background, even when the level index then proves too large.
LevelData* GameController::GetLevelData(int32_t packIndex, int32_t categoryIndex, int32_t levelIndex) {
    if (packIndex < 0 || categoryIndex < 0 || levelIndex < 0) return nullptr;
    if (static_cast<size_t>(packIndex) >= packInfos.size()) return nullptr;
    PackInfo& pack = packInfos[static_cast<size_t>(packIndex)];
    if (static_cast<size_t>(categoryIndex) >= pack.categoryInfos.size()) return nullptr;
    CategoryInfo& category = pack.categoryInfos[static_cast<size_t>(categoryIndex)];
    find_Background(pack, category);
    if (static_cast<size_t>(levelIndex) >= category.LevelDatas.size()) return nullptr;
    return &category.LevelDatas[static_cast<size_t>(levelIndex)];
}

// Searches in catalogue order, so the first level wins if two share an id. On failure all three
// outputs are null.
bool GameController::FindInfos(const std::string& levelId, PackInfo*& packInfo, CategoryInfo*& categoryInfo,
                               LevelData*& levelData) {
    for (auto& pack : packInfos)
        for (auto& category : pack.categoryInfos)
            for (auto& level : category.LevelDatas)
                if (level.Id() == levelId) {
                    packInfo = &pack;
                    categoryInfo = &category;
                    levelData = &level;
                    return true;
                }
    packInfo = nullptr;
    categoryInfo = nullptr;
    levelData = nullptr;
    return false;
}

// ---- Next level ----

void GameController::SetNextLevelIndices() {
    // The indices follow the walk, so returning early leaves them on the level found: the first
    // playable one that has no record or whose record is not completed.
    NextPackIndex = NextCategoryIndex = NextLevelIndex = 0;
    for (size_t p = 0; p < packInfos.size(); ++p) {
        NextPackIndex = static_cast<int32_t>(p);
        auto& categories = packInfos[p].categoryInfos;
        for (size_t c = 0; c < categories.size(); ++c) {
            NextCategoryIndex = static_cast<int32_t>(c);
            auto& levels = categories[c].LevelDatas;
            for (size_t k = 0; k < levels.size(); ++k) {
                NextLevelIndex = static_cast<int32_t>(k);
                // A level that cannot be played must not hold the player up.
                if (!Playable(levels[k])) continue;
                LevelSaveData* record = GetLevelSaveData(levels[k].Id());
                if (!record) return;
                // A record that already holds every word is completed on the way, and the walk
                // moves on past it.
                if (!record->completed && !CompleteFoundRecord(levels[k], *record)) return;
            }
        }
    }
    // Nothing is left to play. The level index goes one past the last level visited: after a final
    // category of five levels it turns from 4 to 5.
    LastLevelCompleted = true;
    NextLevelIndex += 1;
}

bool GameController::Playable(const LevelData& levelData) {
    if (levelData.IsPlayable()) return true;
    // Broken levels are remembered by address, so each is logged once although the searches pass
    // it repeatedly. This relies on the level data staying where it is in memory.
    if (std::find(reportedBroken_.begin(), reportedBroken_.end(), &levelData) == reportedBroken_.end()) {
        reportedBroken_.push_back(&levelData);
        engine::Log::Error("[GameController] Level " + std::to_string(levelData.GameLevelNumber) + " (position " +
                           std::to_string(levelData.LevelIndex) + " of category " +
                           std::to_string(levelData.CategoryIndex) + " of pack " +
                           std::to_string(levelData.PackIndex) +
                           ") cannot be played: its level file is broken; it is skipped");
    }
    return false;
}

// Repairs a record that has all its words but lacks the completed mark. True means it was
// completed by this call; the completed check at the top keeps the points from being added twice.
bool GameController::CompleteFoundRecord(const LevelData& levelData, LevelSaveData& record) {
    // A level without words is turned away here, as the loop below would find nothing missing and
    // complete it.
    if (record.completed || levelData.Words().empty()) return false;
    // A word whose every letter the record shows counts as found, as the hint that revealed the
    // last of them would have counted it; only where the record fits the level's board.
    const bool fits = record.MatchesLevel(levelData);
    auto revealed = [&](const WordData& word) {
        // Squares and flags are compared with the level only when the record has its shape;
        // otherwise just the words listed as found count.
        if (!fits) return false;
        if (levelData.LevelType() == LevelData::Type::Grid) {
            // One differing square is enough to fail: a four-letter word with three letters shown
            // is not revealed.
            for (int32_t i = 0; i < word.Length(); ++i)
                if (record.Square(word.RowOf(i), word.ColOf(i)) != word.LetterAt(i)) return false;
            return true;
        }
        const std::vector<bool>* flags = record.HintFlags(word.Word);
        return flags && std::all_of(flags->begin(), flags->end(), [](bool f) { return f; });
    };
    // With CAT found and every letter of DOG uncovered by hints the level passes; with one letter
    // of DOG hidden it does not.
    for (const WordData& word : levelData.Words())
        if (!record.IsFound(word.Word) && !revealed(word)) return false;
    engine::Log::Warning("[GameController] Saved progress of level \"" + levelData.Id() +
                         "\" holds every word of its level file but was never completed; it is completed now");
    record.completed = true;
    GamePoints += PointsFor(levelData);
    record.Reset(levelData);
    return true;
}

// Chooses by the stored question id alone, without looking at saved records. A missing key means
// id 0, the first level.
void GameController::SetNextLevelIndices_DailyPuzzle() {
    NextPackIndex = NextCategoryIndex = NextLevelIndex = 0;
    engine::Preferences* prefs = Prefs();
    int32_t questionId = 0;
    for (size_t p = 0; p < packInfos.size(); ++p) {
        NextPackIndex = static_cast<int32_t>(p);
        auto& categories = packInfos[p].categoryInfos;
        for (size_t c = 0; c < categories.size(); ++c) {
            NextCategoryIndex = static_cast<int32_t>(c);
            auto& levels = categories[c].LevelDatas;
            for (size_t k = 0; k < levels.size(); ++k) {
                NextLevelIndex = static_cast<int32_t>(k);
                if (prefs && prefs->HasKey("DailyPuzzle_QuestionId")) questionId = prefs->GetInt("DailyPuzzle_QuestionId");
                // The id is compared with the position inside each category, not with a running
                // count. With id 7 and categories of 5 and 10 levels, the first has no match and
                // the second gives index 7.
                if (static_cast<int32_t>(k) == questionId) return;
            }
        }
    }
    // No category is long enough for the id, so the index ends one past the last level visited, as
    // in SetNextLevelIndices.
    LastLevelCompleted = true;
    NextLevelIndex += 1;
}

// Finds the place after the given level without checking that it can be played; PlayNextLevel does
// that. When it returns false, the pack and category outputs still name the given level's own.
bool GameController::GetNextLevel(const ActiveLevel& level, PackInfo*& packInfo, CategoryInfo*& categoryInfo,
                                  int32_t& levelIndex) {
    packInfo = level.packInfo;
    categoryInfo = level.categoryInfo;
    if (!level.packInfo || !level.categoryInfo || !level.levelData) {
        levelIndex = 0;
        return false;
    }
    // Pack and category are found by address, so the level must point into this controller's
    // packInfos; a copy of a pack is not recognised.
    size_t a = 0, b = 0;
    while (a < packInfos.size() && &packInfos[a] != level.packInfo) ++a;
    if (a == packInfos.size()) {
        levelIndex = 0;
        return false;
    }
    auto& categories = packInfos[a].categoryInfos;
    while (b < categories.size() && &categories[b] != level.categoryInfo) ++b;
    if (b == categories.size()) {
        levelIndex = 0;
        return false;
    }

    // The level's number in its category serves directly as the index of its successor: number 3
    // leads to index 3, the fourth level.
    levelIndex = level.levelData->CategoryLevelNumber;
    // In a category of five files, number 5 is past the end, so the search goes to index 0 of the
    // next category, or of the next pack's first category when this one was the last.
    if (static_cast<size_t>(levelIndex) >= level.categoryInfo->levelFiles.size()) {
        levelIndex = 0;
        b += 1;
        if (b >= packInfos[a].categoryInfos.size()) {
            a += 1;
            if (a >= packInfos.size()) return false;
            b = 0;
        }
    }
    if (packInfos[a].categoryInfos.empty()) return false;  // a pack without categories has no next level
    packInfo = &packInfos[a];
    categoryInfo = &packInfos[a].categoryInfos[b];
    return true;
}

// Steps forward until a playable level is found and starts it. Each pass moves on from the level
// just rejected, so the loop ends with the catalogue at the latest.
void GameController::PlayNextLevel(const ActiveLevel& level) {
    ActiveLevel from = level;
    PackInfo* pack = nullptr;
    CategoryInfo* category = nullptr;
    int32_t levelIndex = 0;
    while (GetNextLevel(from, pack, category, levelIndex) && static_cast<size_t>(levelIndex) < category->LevelDatas.size()) {
        LevelData& next = category->LevelDatas[static_cast<size_t>(levelIndex)];
        if (Playable(next)) {
            StartLevel(*pack, *category, levelIndex);
            ShowGameScreen();
            return;
        }
        // The record is left null because GetNextLevel reads only the pack, the category and the
        // level.
        from = ActiveLevel{pack, category, &next, nullptr};
    }
    // No further level can be started, so the player is taken home and the menu is refreshed.
    if (ScreenNavigator* navigator = screens.get()) navigator->Home();
    if (LevelMenu* menu = levelMenu.get()) menu->UpdateUI();
}

// The level just started is played on the game screen, wherever the player was meanwhile.
void GameController::ShowGameScreen() {
    if (ScreenNavigator* navigator = screens.get()) navigator->Show(ScreenNavigator::GameScreenId);
}

bool GameController::IsLastLevel(const LevelData& levelData) const {
    if (packInfos.empty()) return false;
    const auto lastPack = static_cast<int32_t>(packInfos.size()) - 1;
    if (levelData.PackIndex != lastPack) return false;
    const auto& categories = packInfos.back().categoryInfos;
    // A last pack without categories gives -1 here, which an index from 0 up does not match, so
    // back() is not reached on an empty list.
    if (levelData.CategoryIndex != static_cast<int32_t>(categories.size()) - 1) return false;
    return levelData.LevelIndex == static_cast<int32_t>(categories.back().LevelDatas.size()) - 1;
}

// A level without a record counts as not completed. A category without levels counts as completed,
// since nothing in it is open.
bool GameController::IsCategoryCompleted(const CategoryInfo& categoryInfo) const {
    for (const auto& level : categoryInfo.LevelDatas) {
        const LevelSaveData* record = GetLevelSaveData(level.Id());
        if (!record || !record->completed) return false;
    }
    return true;
}

// ---- Starting levels ----

void GameController::StartLevel(int32_t packIndex, int32_t categoryIndex, int32_t levelIndex) {
    // Indices out of range are ignored without a message; the level index is checked by the
    // overload called at the end.
    if (packIndex < 0 || categoryIndex < 0 || static_cast<size_t>(packIndex) >= packInfos.size()) return;
    PackInfo& pack = packInfos[static_cast<size_t>(packIndex)];
    if (static_cast<size_t>(categoryIndex) >= pack.categoryInfos.size()) return;
    CategoryInfo& category = pack.categoryInfos[static_cast<size_t>(categoryIndex)];
    find_Background(pack, category);
    StartLevel(pack, category, levelIndex);
}

void GameController::StartLevel(PackInfo& packInfo, CategoryInfo& categoryInfo, int32_t levelIndex) {
    if (levelIndex < 0 || static_cast<size_t>(levelIndex) >= categoryInfo.LevelDatas.size()) return;
    if (ribbonEffects_Reference) ribbonEffects_Reference->choose_Ribbons_Type();
    find_Background(packInfo, categoryInfo);
    StartLevel(packInfo, categoryInfo, categoryInfo.LevelDatas[static_cast<size_t>(levelIndex)]);
}

// Makes sure the level has a record that fits it before the boards see it: a missing one is
// created, and one of another shape is reset.
void GameController::StartLevel(PackInfo& packInfo, CategoryInfo& categoryInfo, LevelData& levelData) {
    if (!Playable(levelData)) return;
    ActiveLevel level{&packInfo, &categoryInfo, &levelData, GetLevelSaveData(levelData.Id())};
    // Completing the record may change which level is next, so the next indices are worked out
    // again. The chosen level is still started.
    if (level.levelSaveData && CompleteFoundRecord(levelData, *level.levelSaveData)) SetNextLevelIndices();
    if (!level.levelSaveData) {
        // The record is owned by levelSaveDatas; the active level only points to it, so progress
        // written through that pointer lands in the stored record.
        level.levelSaveData = &levelSaveDatas.Set(levelData.Id(), std::make_unique<LevelSaveData>(levelData));
    } else if (!level.levelSaveData->MatchesLevel(levelData)) {
        // The level's content changed since the record was saved; hints would reach outside it.
        engine::Log::Warning("[GameController] Saved progress of level \"" + levelData.Id() +
                             "\" does not match its level file; the attempt starts again");
        level.levelSaveData->Reset(levelData);
    }
    StartLevel(level);
}

// The last step of every start. It dereferences levelData, so that must be set. State left from
// the previous level is cleared before the boards and the wheel are set up.
void GameController::StartLevel(const ActiveLevel& level) {
    currentActiveLevel_ = level;
    levelFinished_ = false;
    ClearSelectedLetters();
    PlayerStatistics::MarkDayPlayed();
    EndPlayerSelectingHint();
    const LevelData& data = *level.levelData;
    // The flag is lowered once the tutorial is shown, so later starts in this scene skip it; the
    // completed-category notice below works the same way.
    if (tutorial_Boolean) {
        SetActive(tutorial_gObj, true);
        tutorial_Boolean = false;
    }
    if (passedLevel != 0) SetActive(passedLevel_PopUp, true);
    if (completedCategory_bool) {
        SetActive(completedCategory_gObj, true);
        completedCategory_bool = false;
    }
    if (GameAnalytics* report = analytics.get()) report->Progress_Start_Logs(data.GameLevelNumber);

    if (arrangeBoardArea) arrangeBoardArea(data);
    // One board is filled and the other cleared, so nothing of a previous level of the other type
    // stays on screen.
    if (data.LevelType() == LevelData::Type::List) {
        if (wordBoardList) wordBoardList->Setup(level);
        if (wordBoardGrid) wordBoardGrid->Clear();
    } else if (data.LevelType() == LevelData::Type::Grid) {
        if (wordBoardGrid) wordBoardGrid->Setup(level);
        if (wordBoardList) wordBoardList->Clear();
    }

    engine::Preferences* prefs = Prefs();
    // Unlocks the multi-hint at the first start of a level numbered 50 or higher: 49 changes
    // nothing, and so does 51 once the key is stored. Saving at once lets Awake find the key in
    // the next scene.
    if (data.GameLevelNumber >= 50 && prefs && !prefs->HasKey("MultiHint")) {
        SetActive(multiHint_Cost_obj, true);
        SetActive(multiHint_Trasparent, false);
        prefs->SetInt("MultiHint", 1);
        prefs->Save();
    }
    if (letterWheel) letterWheel->Setup(level);
    if (LevelMenu* menu = levelMenu.get()) menu->OnNewLevelStarted();
}

}  // namespace Lexilink
