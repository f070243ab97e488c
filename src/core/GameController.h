// The central controller of a game scene or daily puzzle scene: it owns the level catalogue, the
// progress table, the coin balance and the game points, starts levels, checks spelled words,
// sells hints, completes levels and saves the player's progress.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ActiveLevel.h"
#include "core/CoinDisplay.h"
#include "core/CoinEconomy.h"
#include "core/Collaborator.h"
#include "core/DailyPuzzleState.h"
#include "core/GameAnalytics.h"
#include "core/GameSounds.h"
#include "core/Event.h"
#include "core/LevelAdverts.h"
#include "core/LevelBoard.h"
#include "core/LevelCompletePopupData.h"
#include "core/LevelMenu.h"
#include "core/LevelRibbons.h"
#include "core/LevelSaveTable.h"
#include "core/PackInfo.h"
#include "core/PopupOpener.h"
#include "core/SaveFileStore.h"
#include "core/ScreenNavigator.h"
#include "core/SingletonComponent.h"
#include "core/SpellingWheel.h"
#include "core/TextAsset.h"
#include "core/TextRules.h"
#include "core/WordFileReading.h"
#include "core/WordSet.h"
#include "core/WordOutcome.h"
#include "core/WordStrip.h"

namespace engine {
class Element;
}

namespace Lexilink {

class ExtraWords;
class Timer_Hint_Video;
class WordData;

class GameController : public SingletonComponent<GameController> {
public:
    // ---- Set in the scene (references may be absent) ----
    LevelBoard* wordBoardGrid = nullptr;
    LevelBoard* wordBoardList = nullptr;
    SpellingWheel* letterWheel = nullptr;
    WordStrip* selectedLetters = nullptr;
    ExtraWords* extraWords = nullptr;
    std::string saveFileName = "save";
    std::string saveFileName_DailyPuzzle = "save_DailyPuzzle";
    TextAsset wordFile;
    int32_t coinsToStart = 500;
    int32_t coinCostPerTargetHint = 25;
    int32_t numToShowForMultiHint = 5;
    std::vector<PackInfo> packInfos;
    int32_t found_Extra_Words_Number = 0;
    engine::Element* ExtraWord_PopUp = nullptr;
    LevelRibbons* ribbonEffects_Reference = nullptr;
    Timer_Hint_Video* timer_Hint_Video_Ref = nullptr;
    // Connected by the scene assembly: the counter that shows the balance, the popups, the
    // screens and the main interface of the scene, and the category backgrounds' picture rule.
    Collaborator<CoinDisplay> coinDisplay;
    Collaborator<PopupOpener> popups;
    Collaborator<ScreenNavigator> screens;
    Collaborator<LevelMenu> levelMenu;
    // Connected by the scene assembly: the controllers that outlive scenes (sounds, analytics,
    // the economy, the daily puzzle) and the scene's adverts.
    Collaborator<GameSounds> sounds;
    Collaborator<GameAnalytics> analytics;
    Collaborator<CoinEconomy> economy;
    Collaborator<DailyPuzzleState> dailyPuzzle;
    Collaborator<LevelAdverts> adverts;
    // The category's themed picture; may recolour the pack.
    std::function<std::string(PackInfo&, const CategoryInfo&)> pickBackground;
    // Called as a level opens, before its board is built: the scene gives the board the room
    // that suits the level's shape.
    std::function<void(const LevelData&)> arrangeBoardArea;
    int32_t rateUs_Timer = 600;
    engine::Element* rateUs_PopUp = nullptr;
    engine::Element* tutorial_gObj = nullptr;
    bool tutorial_Boolean = false;
    int32_t passedLevel = 0;
    engine::Element* passedLevel_PopUp = nullptr;
    int32_t completedCategory_Count = 0;
    bool completedCategory_bool = false;
    engine::Element* completedCategory_gObj = nullptr;
    engine::Element* multiHint_Trasparent = nullptr;
    engine::Element* multiHint_Cost_obj = nullptr;
    engine::Element* DailyPuzzle_Finish = nullptr;
    // Collation and upper-casing of the scene's language; none: the platform's current locale.
    std::shared_ptr<const TextRules> textRules;

    LevelSaveTable levelSaveDatas;
    // The words found in the attempt that the last completion finished (level and extra words,
    // in the order found), kept after its record was reset for the review of the level.
    std::vector<std::string> completedAttemptWords;
    const LevelData* completedLevelData = nullptr;
    // Every word of the language. The word file is read on a worker from the scene's start and
    // taken over at the start of a frame once read; asked for before that, this waits for it.
    const WordSet& AllWords();
    // Whether the words have been taken over.
    bool WordsArrived() const { return allWordsLoaded_; }
    // Hands over a reading of `wordFile` started elsewhere (with the catalogue, on its worker).
    void TakeWordFileReading(WordsReading reading) { wordsReading_ = std::move(reading); }

    // ---- Properties ----
    const ActiveLevel* CurrentActiveLevel() const { return currentActiveLevel_ ? &*currentActiveLevel_ : nullptr; }
    int32_t NextPackIndex = 0;
    int32_t NextCategoryIndex = 0;
    int32_t NextLevelIndex = 0;
    int32_t GamePoints = 0;
    int32_t Coins = 0;
    int32_t NumLevelsTillAdShows = 0;
    bool PlayerSelectingHint = false;
    bool LastLevelCompleted = false;
    std::vector<PackInfo>& PackInfos() { return packInfos; }
    std::filesystem::path SaveFilePath() const;
    std::filesystem::path SaveFilePath_DailyPuzzle() const;
    int32_t CoinCostPerTargetHint() const { return coinCostPerTargetHint; }
    bool DebugDisableLocking() const { return false; }

    // ---- Start-up and level lifecycle ----
    ~GameController() override;
    void Awake() override;
    void Update(float deltaTime) override;
    void OnApplicationPause(bool pausing) override;
    void OnDestroy() override;

    void StartLevel(int32_t packIndex, int32_t categoryIndex, int32_t levelIndex);
    void StartLevel(PackInfo& packInfo, CategoryInfo& categoryInfo, int32_t levelIndex);
    void StartLevel(PackInfo& packInfo, CategoryInfo& categoryInfo, LevelData& levelData);
    void StartLevel(const ActiveLevel& level);
    LevelSaveData* GetLevelSaveData(const std::string& levelId) const { return levelSaveDatas.Get(levelId); }
    void SetNextLevelIndices();
    void SetNextLevelIndices_DailyPuzzle();
    bool GetNextLevel(const ActiveLevel& level, PackInfo*& packInfo, CategoryInfo*& categoryInfo, int32_t& levelIndex);
    void PlayNextLevel(const ActiveLevel& level);
    bool IsLastLevel(const LevelData& levelData) const;
    bool IsCategoryCompleted(const CategoryInfo& categoryInfo) const;
    // Picks the category's background and the pack's tint.
    void find_Background(PackInfo& packInfo, CategoryInfo& categoryInfo);

    // ---- Catalogue ----
    void CreateCategoryLevelDatas();
    void LoadWordFile();
    WordSet allWords_;
    bool allWordsLoaded_ = false;
    WordsReading wordsReading_;
    LevelData* GetLevelData(int32_t packIndex, int32_t categoryIndex, int32_t levelIndex);
    bool FindInfos(const std::string& levelId, PackInfo*& packInfo, CategoryInfo*& categoryInfo, LevelData*& levelData);

    // ---- Save files ----
    bool LoadSave();
    void Save();
    void Save_DailyPuzzle();
    // The text Save writes.
    std::string SaveFileText() const;

    // ---- Words, extra words and coins ----
    // Checks a word spelled on the wheel, gives the strip its ending and answers what happened.
    WordOutcome OnWordSelected(const std::string& word);
    // Raised after every check with the word and its outcome.
    Event<const std::string&, WordOutcome> OnWordChecked;
    // A level was just finished: its number and whether its category was finished with it (on
    // the first completion of the category's last level).
    Event<int, bool> OnLevelCompleted;
    void OnSelectedLettersUpdated(const std::string& letters);
    // Empties the strip, so that nothing spelled before a level starts shows in it.
    void ClearSelectedLetters();
    void FoundWord(const ActiveLevel& level, const WordData& wordData);
    void FoundExtraWord(const ActiveLevel& level, const std::string& word);
    void Counter_ExtraWords();
    void save_Extra_Words_Method(int32_t extraWords_Count);
    void load_Extra_Words_Method();
    void PlaceWordOnCharacterGrid(const ActiveLevel& level, const WordData& wordData);
    void PlaceLetterOnCharacterGrid(const ActiveLevel& level, const WordData& wordData, int32_t letterIndex);
    bool CheckIsFoundWord(const ActiveLevel& level, const WordData& wordData);
    std::vector<const WordData*> CheckForFoundWords(const ActiveLevel& level, const WordData& wordData);
    void ShowWordOnBoard(const ActiveLevel& level, const WordData& wordData);
    void ShowWordsOnBoard(const ActiveLevel& level, const std::vector<const WordData*>& words);
    void get_ExtraWords_Reward(bool a);
    void watch_Video_ExtraWord();
    void GiveCoins(int32_t coins, const std::string& eventName);
    // Pays the coin squares a board uncovered and flies them to the counter. A hinted square pays
    // only where a counter shows it.
    void CollectCoinSquares(const std::vector<engine::Element*>& coinObjects, CoinSquareReveal reveal);
    // Lowers the balance by a price (never below zero) and shows it; the caller checks that it
    // can be paid.
    void TakeCoins(int32_t price);

    // ---- Hints ----
    void ShowHint(bool a);
    void watch_Video();
    void ShowHint(const ActiveLevel& level);
    void ShowMultiHint();
    void ShowMultiHint(const ActiveLevel& level, int32_t numberOfHints);
    void ShowMultiHintForGrid(const ActiveLevel& level, int32_t numberOfHints);
    void ShowMultiHintForList(const ActiveLevel& level, int32_t numberOfHints);
    void TogglePlayerSelectingHint();
    void EndPlayerSelectingHint();
    void OnWordGridCellClicked(int32_t row, int32_t col);
    int32_t GetHintIndex(const ActiveLevel& level, const WordData& levelWordData) const;
    void ShowLetterForHint(const ActiveLevel& level, const WordData& levelWordData, int32_t letterIndex);

    // ---- Completion ----
    bool IsBoardComplete(const ActiveLevel& level);
    void CompleteLevel(const ActiveLevel& level);
    int32_t CalculateGamePointsAwardedForLevel(const ActiveLevel& level) const;
    engine::Routine ShowLevelCompletePopup(LevelCompletePopupData popupInData);
    void OnLevelCompletePopupClosed(bool cancelled, const std::optional<PopupData>& outData);
    engine::Routine rateUs_Timer_Controller();

    // Level numbers that arm the milestone popup and the category reward.
    static bool IsMilestoneLevel(int32_t gameLevelNumber);
    static bool IsCategoryRewardLevel(int32_t gameLevelNumber);
    // The daily puzzle scenes of the fourteen languages.
    static bool IsDailyPuzzleScene(const std::string& sceneName);

private:
    // What happened to a spelled word, decided once and changing nothing; ApplyOutcome then
    // records it and lets the board, the counter and the sounds answer it.
    WordOutcome JudgeSpelledWord(const std::string& word);
    void ApplyOutcome(const std::string& word, WordOutcome outcome);
    bool IsDailyPuzzle() const;
    // Takes over the words read on the worker, waiting for them if need be.
    void TakeReadWords();
    // The board that shows levels of this kind, if the scene has one.
    LevelBoard* BoardFor(const LevelData& levelData) const;
    void PlaySound(const std::string& soundName) const;
    // The economy's value, or its code default in a scene without the economy.
    int32_t PriceOf(CoinPrice price) const;
    void WriteSaveFile(const std::filesystem::path& path);
    void SaveForScene();
    void StoreProgress();
    static int32_t PointsFor(const LevelData& levelData);
    // Whether a hint would reveal a letter of the level; a hint that cannot is not sold.
    bool HasHiddenLetter(const ActiveLevel& level) const;
    // Whether the level can be started; a broken level file is reported once, then skipped.
    bool Playable(const LevelData& levelData);
    // A record whose every word is found but which was never completed (its level changed since)
    // is completed now, as the last word would have done. Answers whether it was.
    bool CompleteFoundRecord(const LevelData& levelData, LevelSaveData& record);
    void ShowGameScreen();
    void ShowNotEnoughCoins();
    void CloseLevelCompletePopup(const ActiveLevel& completed, bool cancelled, const std::optional<PopupData>& outData);
    int RandomRange(int lo, int hiExclusive) const;
    // The save files of the platform's data directory, found at first use.
    SaveFileStore& SaveFiles() const;
    mutable std::optional<SaveFileStore> saveFiles_;

    std::optional<ActiveLevel> currentActiveLevel_;
    // The level on screen is finished: its record is reset and its popup on the way. Words and
    // hints wait for the next level, so the finished record keeps no attempt.
    bool levelFinished_ = false;
    bool registered_ = false;
    std::vector<const LevelData*> reportedBroken_;
};

}  // namespace Lexilink
