// Level completion, game points, milestones, advert pacing and the rating countdown.
#include "core/GameController.h"

#include <algorithm>
#include <cmath>

#include "core/PlayerStatistics.h"
#include "engine/core/Element.h"

namespace Lexilink {

// Carries a level from its last word to the next level. Once IsBoardComplete answers true,
// CompleteLevel closes the attempt: it raises the milestone flags, copies what it needs out of the
// save record, resets that record, adds the points and stores the progress. A daily puzzle then
// locks itself and shows its finish object, while other levels start a routine that opens the
// completion popup two seconds later. The popup's answer comes back through
// CloseLevelCompletePopup, which plays the next level or goes back. The rating countdown runs
// apart from all this.
bool GameController::IsMilestoneLevel(int32_t n) {
    static constexpr int32_t kLevels[] = {70, 200, 410, 700, 1100, 1600, 2200};
    return std::find(std::begin(kLevels), std::end(kLevels), n) != std::end(kLevels);
}

// Matches exact level numbers only: 80 and 160 qualify, 100 does not. The steps are 80 wide except
// at both ends, 20 and 1020, so a modulo test could not replace the list.
bool GameController::IsCategoryRewardLevel(int32_t n) {
    static constexpr int32_t kLevels[] = {20, 80, 160, 240, 320, 400, 480, 560, 640, 720, 800, 880, 960, 1020};
    return std::find(std::begin(kLevels), std::end(kLevels), n) != std::end(kLevels);
}

// This is more than a query: each call that finds the board complete also reports to the
// analytics, so call it once per finish. A level without words counts as complete.
bool GameController::IsBoardComplete(const ActiveLevel& level) {
    for (const WordData& word : level.levelData->Words())
        if (!level.levelSaveData->IsFound(word.Word)) return false;
    if (GameAnalytics* report = analytics.get()) report->Progress_Complete_Logs(level.levelData->GameLevelNumber);
    return true;
}

int32_t GameController::CalculateGamePointsAwardedForLevel(const ActiveLevel& level) const {
    return PointsFor(*level.levelData);
}

// Multiplies the letter count by the rounded square root of the level number. Level 12 with 20
// letters has a root of about 3.46, rounded to 3, and gives 60 points; level 13 with as many
// letters rounds 3.61 up to 4 and gives 80.
int32_t GameController::PointsFor(const LevelData& levelData) {
    const float root = std::sqrt(static_cast<float>(levelData.GameLevelNumber));
    return levelData.LetterCount() * static_cast<int32_t>(std::nearbyint(root));
}

void GameController::CompleteLevel(const ActiveLevel& level) {
    // Set before anything else, so that hints asked for from here on are refused.
    levelFinished_ = true;
    // A target hint chosen for this level must not be spent on the next one.
    EndPlayerSelectingHint();
    const int32_t n = level.levelData->GameLevelNumber;
    if (n == 1) tutorial_Boolean = true;
    if (IsMilestoneLevel(n)) passedLevel = n;
    if (IsCategoryRewardLevel(n)) completedCategory_bool = true;
    PlaySound("Level_Pass_Sound_");

    LevelSaveData& record = *level.levelSaveData;
    // Read before the flag is set on the next line; afterwards a replay could not be told from a
    // first completion.
    const bool wasCompleted = record.completed;
    record.completed = true;
    // The extra word count and the found words are copied out before Reset starts the record
    // afresh.
    int32_t extra = record.extraWords;
    completedAttemptWords = record.foundWords;
    completedLevelData = level.levelData;
    record.Reset(*level.levelData);
    if (IsDailyPuzzle()) PlayerStatistics::DailyPuzzleCompleted();

    const int32_t pointsBefore = GamePoints;
    int32_t awarded = 0, categoryCoins = 0, categoryBalance = 0, extraBalance = 0;
    bool categoryFinished = false;
    if (wasCompleted) {
        // A replay awards no points, and its extra words are not passed to the popup.
        extra = 0;
    } else {
        awarded = CalculateGamePointsAwardedForLevel(level);
        GamePoints += awarded;
        if (IsCategoryCompleted(*level.categoryInfo)) {
            categoryFinished = true;
            categoryCoins = level.categoryInfo->coinsAwarded;
            categoryBalance = Coins;
        }
        if (extra > 0) extraBalance = Coins;
        else extra = 0;
    }
    // Listeners run after the points are added and before StoreProgress, so changes they make to
    // saved values are written with this completion.
    OnLevelCompleted.Invoke(n, categoryFinished);
    const bool last = IsLastLevel(*level.levelData);
    const LevelCompletePopupData popupData{.level = level,
                                           .alreadyCompleted = wasCompleted,
                                           .gamePointsBefore = pointsBefore,
                                           .gamePointsAwarded = awarded,
                                           .categoryCoinsAwarded = categoryCoins,
                                           .categoryCoinsAmountFrom = categoryBalance,
                                           .categoryCoinsAmountTo = categoryBalance,
                                           .extraWordsCoinsAwarded = extra,
                                           .extraWordsCoinsAmountFrom = extraBalance,
                                           .extraWordsCoinsAmountTo = extraBalance,
                                           .lastLevel = last};

    if (LevelAdverts* ads = adverts.get()) ads->OnLevelCompleted(n);

    if (IsDailyPuzzle()) {
        // Finished as soon as the last word is found (its record is stored below): a player who
        // leaves on the finish popup comes back to a locked button, not to the same puzzle blank.
        if (DailyPuzzleState* manager = dailyPuzzle.get()) manager->Lock_Puzzle();
        if (DailyPuzzle_Finish) DailyPuzzle_Finish->SetActive(true);
    } else {
        StartRoutine(ShowLevelCompletePopup(popupData));
    }
    SetNextLevelIndices();
    // The finished level is stored now, not when its popup opens: a game closed during the wait
    // keeps it.
    StoreProgress();
}

// The data is taken by value because the routine resumes after CompleteLevel has returned and its
// local popupData is gone. The callback copies the level for the same reason: it outlives the
// routine.
engine::Routine GameController::ShowLevelCompletePopup(LevelCompletePopupData popupInData) {
    co_await engine::WaitForSeconds(2);
    // The popup belongs to the level that was completed, whatever the player started or left
    // during the wait.
    if (PopupOpener* opener = popups.get())
        opener->Show("level_complete", popupInData.Pack(),
                     [this, completed = popupInData.level](bool cancelled, const std::optional<PopupData>& outData) {
                         CloseLevelCompletePopup(completed, cancelled, outData);
                     });
}

void GameController::OnLevelCompletePopupClosed(bool cancelled, const std::optional<PopupData>& outData) {
    if (!currentActiveLevel_) {
        if (ScreenNavigator* navigator = screens.get()) navigator->Back();
        return;
    }
    const ActiveLevel current = *currentActiveLevel_;
    CloseLevelCompletePopup(current, cancelled, outData);
}

void GameController::CloseLevelCompletePopup(const ActiveLevel& completed, bool cancelled,
                                             const std::optional<PopupData>& outData) {
    // A cancelled popup, one without data and one whose data does not unpack all end up without a
    // choice, which leads back to the previous screen.
    const std::optional<LevelCompleteChoice> choice = outData && !cancelled ? UnpackChoice(*outData) : std::nullopt;
    if (!choice) {
        if (ScreenNavigator* navigator = screens.get()) navigator->Back();
        return;
    }
    if (*choice == LevelCompleteChoice::PlayNext) PlayNextLevel(completed);
}

// Tests before it waits: a count of 600 opens the popup after 600 one-second waits, and zero or
// less opens it at once. The routine ends there, so it shows the popup once per run.
engine::Routine GameController::rateUs_Timer_Controller() {
    while (true) {
        if (rateUs_Timer <= 0) {
            if (rateUs_PopUp) rateUs_PopUp->SetActive(true);
            co_return;
        }
        rateUs_Timer -= 1;
        co_await engine::WaitForSeconds(1);
    }
}

}  // namespace Lexilink
