/*
 * Holds the daily puzzle button locked after a finished puzzle and refreshes its countdown once a
 * second. Start() changes the button and starts the routine only when the manager reports a lock;
 * otherwise nothing runs. Each step first lets the manager release the puzzle, then looks at the
 * lock, and a release restores the button and ends the loop through a. The time shown comes from
 * the manager's CURRENT_TIME, which checkTime() also rewrites.
 */
#include "features/OpenDailyPuzzle.h"

#include <chrono>

#include "engine/core/Element.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Lexilink {

namespace {

std::string TwoDigits(long long value) { return (value < 10 ? "0" : "") + std::to_string(value); }

}  // namespace

std::string OpenDailyPuzzle::CountdownText(DailyPuzzleManager::TimeSpan remaining) {
    // A negative span counts as zero, since its remainders would be negative too. For 3725 seconds
    // the parts are 1, 62 % 60 = 2 and 5, giving "01 : 02 : 05".
    const long long total = remaining.count() < 0 ? 0 : remaining.count();
    return TwoDigits(total / 3600 % 24) + " : " + TwoDigits(total / 60 % 60) + " : " + TwoDigits(total % 60);
}

void OpenDailyPuzzle::Start() {
    DailyPuzzleManager* manager = DailyPuzzleManager::Instance();
    if (!manager || !manager->isPuzzle_Lock) return;
    ShowLocked(true);
    if (thisImage) {
        // The path has to be kept before the countdown picture replaces it, or the release could
        // not restore it.
        openPicture_ = thisImage->picturePath();
        thisImage->SetPicture(kCountdownPicture);
    }
    StartRoutine(countDown());
}

void OpenDailyPuzzle::ShowLocked(bool locked) {
    if (thisButton) thisButton->SetInteractable(!locked);
    if (isPuzzleLocked_gObj) isPuzzleLocked_gObj->SetActive(locked);
    if (countDown_Text) countDown_Text->element().SetActive(locked);
    if (openCaption) openCaption->SetActive(!locked);
}

void OpenDailyPuzzle::openDaily_Puzzle() {
    if (DailyPuzzle_Wait) DailyPuzzle_Wait->SetActive(true);
}

engine::Routine OpenDailyPuzzle::countDown() {
    using TimeSpan = DailyPuzzleManager::TimeSpan;
    DailyPuzzleManager* manager = DailyPuzzleManager::Instance();
    if (!manager) co_return;
    manager->CURRENT_TIME = DailyPuzzleManager::TimeOfDayNow();
    while (!a) {
        // The manager's schedule is asked every step, not only in the minute of 20:00: a phone
        // asleep across 20:00 with the game open wakes to the released puzzle, and a puzzle
        // finished in the evening before that evening's release opens at once. The schedule
        // releases at most once per evening, so a puzzle finished after the release stays locked.
        manager->checkDailyPuzzle();
        if (!manager->isPuzzle_Lock) {
            ShowLocked(false);
            if (thisImage && !openPicture_.empty()) thisImage->SetPicture(openPicture_);
            // The step still runs to its end: the label, now hidden, is written once more and the
            // loop ends after the next wait.
            a = true;
        }
        TimeSpan remaining{0};
        if (manager->checkTime()) {
            // checkTime() has just refreshed CURRENT_TIME, so at 18:30:00 this leaves 01:30:00.
            remaining = DailyPuzzleManager::TIME_EIGHT - manager->CURRENT_TIME;
        } else {
            timeSpan_1 = DailyPuzzleManager::TIME_EIGHT - DailyPuzzleManager::TIME_ZERO;
            timeSpan_2 = DailyPuzzleManager::TIME_TWELWE - manager->CURRENT_TIME;
            // From 20:00 on, the rest of today is added to tomorrow's first 20 hours: at 21:15:00
            // that is 2:45 + 20:00 = 22:45:00.
            remaining = timeSpan_1 + timeSpan_2;
        }
        const long long total = remaining.count();
        // At exactly 20:00:00 the sum is 24 hours, which the remainder turns into 00.
        hours = TwoDigits(total / 3600 % 24);
        minutes = TwoDigits(total / 60 % 60);
        seconds = TwoDigits(total % 60);
        if (countDown_Text) countDown_Text->SetText(hours + " : " + minutes + " : " + seconds);
        manager->CURRENT_TIME = DailyPuzzleManager::TimeOfDayNow();
        co_await engine::WaitForSeconds(1);
    }
}

void OpenDailyPuzzle::OnCloned(const engine::CloneMap& map) {
    thisImage = map.Remap(thisImage);
    countDown_Text = map.Remap(countDown_Text);
    DailyPuzzle_Wait = map.Remap(DailyPuzzle_Wait);
    isPuzzleLocked_gObj = map.Remap(isPuzzleLocked_gObj);
    thisButton = map.Remap(thisButton);
    openCaption = map.Remap(openCaption);
}

}  // namespace Lexilink
