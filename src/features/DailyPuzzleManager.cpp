#include "features/DailyPuzzleManager.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace Lexilink {

namespace {

engine::Preferences* Prefs() {
    engine::Platform* platform = engine::Platform::Current();
    return platform ? &platform->prefs() : nullptr;
}

engine::LocalDateTime Now() {
    engine::Platform* platform = engine::Platform::Current();
    return platform ? platform->clock().Now() : engine::SystemWallClock().Now();
}

}  // namespace

DailyPuzzleManager::TimeSpan DailyPuzzleManager::TimeOfDayNow() { return TimeSpan(Now().secondsOfDay()); }

int32_t DailyPuzzleManager::DayOfYearNow() { return Now().dayOfYear; }

void DailyPuzzleManager::Awake() { SetInstance(); }

void DailyPuzzleManager::Start() {
    if (Instance() != this) return;
    // What the start-up check writes (the first day, an evening's release) is worked out the same
    // way again after a kill, since none of it was stored: it goes to the disk with the next
    // frame's save, and the first frame does not wait for the disk.
    saveMode_ = SaveMode::NextFrame;
    load_Data();
    checkDailyPuzzle();
    saveMode_ = SaveMode::Now;
    if (savePending_) {
        savePending_ = false;
        if (engine::Platform* platform = engine::Platform::Current()) platform->SavePreferencesSoon();
    }
}

void DailyPuzzleManager::Store(const char* key, int32_t value) {
    engine::Preferences* prefs = Prefs();
    if (!prefs) return;
    prefs->SetInt(key, value);
    if (saveMode_ != SaveMode::Now) {
        savePending_ = true;
        return;
    }
    savePending_ = false;
    if (!prefs->Save()) engine::Log::Warning(std::string("[DailyPuzzleManager] Could not write ") + key);
}

void DailyPuzzleManager::load_Data() {
    engine::Preferences* prefs = Prefs();
    if (prefs && prefs->HasKey(kWhichDayKey)) {
        whichDay = prefs->GetInt(kWhichDayKey);
    } else {
        whichDay = DayOfYearNow();
        save_Data(whichDay, kUnlocked);
    }
    isPuzzle_Lock = prefs && prefs->HasKey(kLockKey) && prefs->GetInt(kLockKey) == kLocked;
}

bool DailyPuzzleManager::checkTime() {
    CURRENT_TIME = TimeOfDayNow();
    const auto hour = std::chrono::duration_cast<std::chrono::hours>(CURRENT_TIME).count();
    return hour < std::chrono::duration_cast<std::chrono::hours>(TIME_EIGHT).count();
}

void DailyPuzzleManager::checkDailyPuzzle() {
    if (whichDay == 500) return;
    const int32_t today = DayOfYearNow();
    int32_t releaseDay = today;
    if (checkTime()) {
        if (today == whichDay) return;
    } else {
        releaseDay = today == 365 ? 1 : today + 1;
        // After this evening's release the stored day is `releaseDay`; on day 365 that is 1, which
        // would otherwise read as a day gone by and release again at every later check of the evening.
        if (whichDay > today || whichDay == releaseDay) return;
    }
    // The release's three values share one write, so a kill keeps all of them or none.
    const SaveMode outer = saveMode_;
    if (outer == SaveMode::Now) saveMode_ = SaveMode::Together;
    unLock_Puzzle();
    save_questionId(load_questionId() + 1);
    save_Data(releaseDay, kUnlocked);
    saveMode_ = outer;
    if (outer == SaveMode::Now && savePending_) {
        savePending_ = false;
        if (engine::Preferences* prefs = Prefs(); prefs && !prefs->Save())
            engine::Log::Warning("[DailyPuzzleManager] Could not write the release of the daily puzzle");
    }
}

void DailyPuzzleManager::Lock_Puzzle() {
    isPuzzle_Lock = true;
    Store(kLockKey, kLocked);
}

void DailyPuzzleManager::unLock_Puzzle() {
    isPuzzle_Lock = false;
    Store(kLockKey, kUnlocked);
}

void DailyPuzzleManager::save_Data(int32_t day, int32_t isComplete) {
    const SaveMode outer = saveMode_;
    if (outer == SaveMode::Now) saveMode_ = SaveMode::Together;
    Store(kWhichDayKey, day);
    saveMode_ = outer;
    Store(kLockKey, isComplete);
    // Kept in step with the store, so a second check the same evening (the countdown reaching
    // 20:00 after a release at start) finds the release done instead of releasing again.
    whichDay = day;
}

int32_t DailyPuzzleManager::load_questionId() const {
    engine::Preferences* prefs = Prefs();
    return prefs && prefs->HasKey(kQuestionIdKey) ? prefs->GetInt(kQuestionIdKey) : 1;
}

void DailyPuzzleManager::save_questionId(int32_t id) { Store(kQuestionIdKey, id); }

}  // namespace Lexilink
