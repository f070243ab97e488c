// Runs the daily puzzle: its evening release, its lock and the number of the day's level. Made
// by the start-up scene and kept across every scene change.
#pragma once

#include <chrono>
#include <cstdint>

#include "core/DailyPuzzleState.h"
#include "core/SingletonComponent.h"

namespace Lexilink {

class DailyPuzzleManager : public SingletonComponent<DailyPuzzleManager>, public DailyPuzzleState {
public:
    using TimeSpan = std::chrono::seconds;

    // Set just before a daily puzzle scene loads, cleared when the player leaves it.
    bool isDailyPuzzle = false;
    // Day of the year on or after which the next puzzle is released; 500 until loaded.
    int32_t whichDay = 500;
    // Today's puzzle is finished and the button stays locked until the next release.
    bool isPuzzle_Lock = false;
    static constexpr TimeSpan TIME_EIGHT = std::chrono::hours(20);
    static constexpr TimeSpan TIME_TWELWE = std::chrono::hours(24);
    static constexpr TimeSpan TIME_ZERO = TimeSpan(0);
    // Local time of day at the latest check.
    TimeSpan CURRENT_TIME{0};

    static constexpr const char* kWhichDayKey = "DailyPuzzle_WhichDay";
    static constexpr const char* kLockKey = "isPuzzleLock";
    static constexpr const char* kQuestionIdKey = "DailyPuzzle_QuestionId";
    static constexpr int32_t kLocked = 1;
    static constexpr int32_t kUnlocked = 2;

    void Awake() override;
    // The wall clock is read on the first frame, so a clock set right after launch counts.
    void Start() override;

    void load_Data();
    void checkDailyPuzzle();
    // True while the local hour is before the release hour; stores the time of day.
    bool checkTime();
    bool IsDailyPuzzle() const override { return isDailyPuzzle; }
    void Lock_Puzzle() override;
    void unLock_Puzzle();
    void save_Data(int32_t day, int32_t isComplete);
    int32_t load_questionId() const;
    void save_questionId(int32_t id);

    // The local time of day now, from the platform's wall clock.
    static TimeSpan TimeOfDayNow();
    static int32_t DayOfYearNow();

private:
    // Now: every write reaches the disk at once. Together: writes wait for the last of a group.
    // NextFrame: the start-up's writes go with the next frame's save.
    enum class SaveMode { Now, Together, NextFrame };
    void Store(const char* key, int32_t value);

    SaveMode saveMode_ = SaveMode::Now;
    bool savePending_ = false;
};

}  // namespace Lexilink
