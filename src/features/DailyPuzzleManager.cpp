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

// Every write of the daily state reaches the disk at once.
void Store(const char* key, int32_t value) {
    engine::Preferences* prefs = Prefs();
    if (!prefs) return;
    prefs->SetInt(key, value);
    if (!prefs->Save()) engine::Log::Warning(std::string("[DailyPuzzleManager] Could not write ") + key);
}

}  // namespace

DailyPuzzleManager::TimeSpan DailyPuzzleManager::TimeOfDayNow() { return TimeSpan(Now().secondsOfDay()); }

int32_t DailyPuzzleManager::DayOfYearNow() { return Now().dayOfYear; }

void DailyPuzzleManager::Awake() { SetInstance(); }

void DailyPuzzleManager::Start() {
    if (Instance() != this) return;
    load_Data();
    checkDailyPuzzle();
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
    if (checkTime()) {
        if (today == whichDay) return;
        unLock_Puzzle();
        save_Data(today, kUnlocked);
        save_questionId(load_questionId() + 1);
        return;
    }
    const int32_t next = today == 365 ? 1 : today + 1;
    // After this evening's release the stored day is `next`; on day 365 that is 1, which would
    // otherwise read as a day gone by and release again at every later check of the evening.
    if (whichDay > today || whichDay == next) return;
    unLock_Puzzle();
    save_questionId(load_questionId() + 1);
    save_Data(next, kUnlocked);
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
    Store(kWhichDayKey, day);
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
