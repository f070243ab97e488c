// The daily puzzle's release schedule, lock and countdown, driven through the wall clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/core/Element.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "features/DailyPuzzleManager.h"
#include "features/OpenDailyPuzzle.h"
#include "tests/engine/platform/TempDir.h"

namespace Lexilink {
namespace {

// Runs the daily puzzle manager and its main screen button against a wall clock that the test
// sets, and checks what they leave in the preferences. Launch sets the clock, replaces the manager
// and steps its first frame, in which it reads the stored values and makes a release that is due.
// MainScreenButton then builds the button around the manager's present state, and LiveSeconds lets
// the countdown run. The preferences outlive a Launch, so calling it again acts as a restart.
// Stored values have to be set before Launch, because the manager reads them in the frame stepped
// there.
class DailyPuzzleTest : public ::testing::Test {
protected:
    DailyPuzzleTest() {
        engine::Platform::Options options;
        options.dataDirectory = dir.path();
        options.seed = 1;
        auto settable = std::make_unique<engine::SettableWallClock>();
        // Keeps a plain pointer before ownership moves into the options and on to the platform, so
        // the tests can still set the time.
        clock = settable.get();
        options.clock = std::move(settable);
        platform = std::make_unique<engine::Platform>(std::move(options));
        engine.AddHooks(&platform->mainThreadQueue());  // as the app does
        engine.scenes().RegisterBuilder("Main", [](engine::Scene&) {});
        engine.scenes().LoadSceneNow("Main");
    }

    engine::Preferences& prefs() { return platform->prefs(); }
    std::optional<int> Pref(const char* key) {
        return prefs().HasKey(key) ? std::optional<int>(prefs().GetInt(key)) : std::nullopt;
    }

    // An app start: a fresh manager reads the store on its first frame.
    DailyPuzzleManager& Launch(int year, int month, int day, int hour, int minute = 0, int second = 0) {
        clock->Set(year, month, day, hour, minute, second);
        // The old manager is destroyed and a frame stepped before the new one is made, so the two
        // don't run side by side. A reference returned by an earlier Launch is dead from here on.
        if (managerElement) managerElement->Destroy();
        engine.Step();
        managerElement = &engine.scenes().activeScene()->root().CreateChild("Daily");
        auto& manager = managerElement->AddComponent<DailyPuzzleManager>();
        engine.Step();
        return manager;
    }

    // The main screen's button, made while the manager is as it is now.
    OpenDailyPuzzle& MainScreenButton() {
        engine::Element& button = engine.scenes().activeScene()->root().CreateChild("DailyPuzzleButton");
        auto& open = button.AddComponent<OpenDailyPuzzle>();
        open.thisImage = &button.AddComponent<engine::Image>();
        open.thisImage->SetPicture("UI/button orange");
        open.thisButton = &button.AddComponent<engine::Button>();
        engine::Element& lock = button.CreateChild("Lock");
        lock.SetActive(false);
        open.isPuzzleLocked_gObj = &lock;
        open.countDown_Text = &button.CreateChild("Countdown").AddComponent<engine::Text>();
        engine.Step();
        return open;
    }

    // Moves the wall clock and virtual time together, a second at a time.
    void LiveSeconds(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            // The clock moves first, so the frames run for this second already see the new time. A
            // clock->Set between calls makes a jump instead, with no frames for the time skipped.
            clock->Advance(1);
            engine.Advance(1);
        }
    }

    // Members are destroyed in reverse order, and that order matters: the engine goes before the
    // platform whose queue it hooks, and the platform before the directory that holds its data.
    engine::testing::TempDir dir;
    engine::SettableWallClock* clock = nullptr;
    std::unique_ptr<engine::Platform> platform;
    engine::Engine engine;
    engine::Element* managerElement = nullptr;
};

// 31 + 28 + 10 makes 10 March day 69. One second before eight nothing is released: today is stored
// as the day, the lock holds 2, which is the unlocked value, and the question key isn't written at
// all.
TEST_F(DailyPuzzleTest, FirstRunBeforeEightStoresTodayUnlockedAndNoQuestion) {
    DailyPuzzleManager& daily = Launch(2026, 3, 10, 19, 59, 59);  // day 69
    EXPECT_EQ(Pref("DailyPuzzle_WhichDay"), 69);
    EXPECT_EQ(Pref("isPuzzleLock"), 2);
    EXPECT_EQ(Pref("DailyPuzzle_QuestionId"), std::nullopt) << "the daily scene then plays level index 0";
    EXPECT_FALSE(daily.isPuzzle_Lock);
}

TEST_F(DailyPuzzleTest, TheStartsWritesReachTheDiskWithTheNextFrame) {
    for (int hour : {7, 21}) {  // the first day only; the first day and its evening's release
        SCOPED_TRACE(hour);
        // Wipes file and memory, then saves, so no unsaved change is left over and the flag
        // checked after Launch can only come from the manager's own writes.
        std::filesystem::remove(prefs().file());
        prefs().DeleteAll();
        ASSERT_TRUE(prefs().Save());
        Launch(2026, 3, 10, hour);
        EXPECT_TRUE(prefs().hasUnsavedChanges()) << "the first frame does not wait for the disk";
        engine.Step();
        EXPECT_FALSE(prefs().hasUnsavedChanges());
        engine::Preferences onDisk(prefs().file());
        EXPECT_EQ(onDisk.GetInt("DailyPuzzle_WhichDay"), hour < 20 ? 69 : 70);
        EXPECT_EQ(onDisk.GetInt("isPuzzleLock"), 2);
        EXPECT_EQ(onDisk.HasKey("DailyPuzzle_QuestionId"), hour >= 20);
    }
}

// Eight o'clock sharp already counts as evening. A first run then does the first-day setup and the
// release in one frame, so the stored day ends at 70.
TEST_F(DailyPuzzleTest, FirstRunFromEightOnReleasesAtOnce) {
    DailyPuzzleManager& daily = Launch(2026, 3, 10, 20, 0, 0);
    EXPECT_EQ(Pref("DailyPuzzle_QuestionId"), 2) << "1 + 1: the daily scene plays level index 2";
    EXPECT_EQ(Pref("DailyPuzzle_WhichDay"), 70) << "tomorrow";
    EXPECT_EQ(Pref("isPuzzleLock"), 2);
    EXPECT_FALSE(daily.isPuzzle_Lock);
}

TEST_F(DailyPuzzleTest, ReleasesFollowTheStoredDayAndTheHour) {
    struct Case {
        const char* name;
        int storedDay, storedLock, storedQuestion;
        int year, month, day, hour;
        int day_, lock_, question_;
        bool locked_;
    };
    // A stored day that has passed gives one release however long the absence: from day 60 to 69
    // the question goes from 4 to 5, not to 13. The new stored day is today before 20:00 and
    // tomorrow from then on. Day 1 stored on day 365 means that evening's release is done, though
    // 1 is less than 365. Day 366 stores 367, which matches no day, so the next morning, day 1,
    // already releases.
    const Case cases[] = {
        // 2026-03-10 is day 69.
        {"morning of the stored day: nothing", 69, 1, 4, 2026, 3, 10, 9, 69, 1, 4, true},
        {"evening of the stored day: release", 69, 1, 4, 2026, 3, 10, 20, 70, 2, 5, false},
        {"evening after a release: nothing", 70, 1, 5, 2026, 3, 10, 23, 70, 1, 5, true},
        {"back after days, morning: release, today stored", 60, 1, 4, 2026, 3, 10, 8, 69, 2, 5, false},
        {"back after days, evening: release, tomorrow stored", 60, 1, 4, 2026, 3, 10, 21, 70, 2, 5, false},
        {"day 365 evening stores day 1", 365, 1, 7, 2026, 12, 31, 21, 1, 2, 8, false},
        {"day 365 evening after its release: nothing", 1, 1, 8, 2026, 12, 31, 22, 1, 1, 8, true},
        {"day 366 evening stores 367", 366, 1, 7, 2028, 12, 31, 21, 367, 2, 8, false},
        {"the morning after day 366 releases", 367, 1, 8, 2029, 1, 1, 9, 1, 2, 9, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from an emptied store. All rows begin with lock 1, so a 2 afterwards
        // shows that a release took place.
        prefs().DeleteAll();
        prefs().SetInt("DailyPuzzle_WhichDay", c.storedDay);
        prefs().SetInt("isPuzzleLock", c.storedLock);
        prefs().SetInt("DailyPuzzle_QuestionId", c.storedQuestion);
        DailyPuzzleManager& daily = Launch(c.year, c.month, c.day, c.hour);
        EXPECT_EQ(Pref("DailyPuzzle_WhichDay"), c.day_);
        EXPECT_EQ(Pref("isPuzzleLock"), c.lock_);
        EXPECT_EQ(Pref("DailyPuzzle_QuestionId"), c.question_);
        EXPECT_EQ(daily.isPuzzle_Lock, c.locked_);
    }
}

// checkTime is true before the release hour and false from 20:00 on. It also reads the clock
// afresh: no frame runs after the clock is set, yet CURRENT_TIME holds 71999 seconds for 19:59:59
// and not the noon of the start.
TEST_F(DailyPuzzleTest, ReleaseHourIgnoresMinutes) {
    DailyPuzzleManager& daily = Launch(2026, 3, 10, 12);
    clock->Set(2026, 3, 10, 19, 59, 59);
    EXPECT_TRUE(daily.checkTime());
    EXPECT_EQ(daily.CURRENT_TIME, std::chrono::seconds(19 * 3600 + 59 * 60 + 59));
    clock->Set(2026, 3, 10, 20, 0, 0);
    EXPECT_FALSE(daily.checkTime());
}

// Lock_Puzzle writes 1 and saves before it returns, while a start's writes wait for the next
// frame. The start at 21:00 stored day 70, so neither 22:00 that evening nor 10:00 on day 70 is
// due for a release, and the lock holds.
TEST_F(DailyPuzzleTest, LockAndUnlockAreStoredAndSurviveARestart) {
    DailyPuzzleManager& first = Launch(2026, 3, 10, 21);
    first.Lock_Puzzle();
    EXPECT_EQ(Pref("isPuzzleLock"), 1);
    EXPECT_FALSE(prefs().hasUnsavedChanges());
    EXPECT_TRUE(Launch(2026, 3, 10, 22).isPuzzle_Lock);
    EXPECT_TRUE(Launch(2026, 3, 11, 10).isPuzzle_Lock) << "the next release is this evening";
}

TEST(DailyPuzzleCountdown, TextPadsEachPartToTwoDigits) {
    using std::chrono::seconds;
    EXPECT_EQ(OpenDailyPuzzle::CountdownText(seconds(3 * 3600 + 7 * 60 + 45)), "03 : 07 : 45");
    EXPECT_EQ(OpenDailyPuzzle::CountdownText(seconds(23 * 3600)), "23 : 00 : 00");
    EXPECT_EQ(OpenDailyPuzzle::CountdownText(seconds(1)), "00 : 00 : 01");
}

// The start at 20:30 already released this evening's puzzle, so the countdown aims at 20:00
// tomorrow: 3 hours to midnight plus 20 make 23.
TEST_F(DailyPuzzleTest, FinishingAtNineLocksTheButtonAndCountsToEightTomorrow) {
    DailyPuzzleManager& daily = Launch(2026, 3, 10, 20, 30);
    daily.Lock_Puzzle();
    clock->Set(2026, 3, 10, 21, 0, 0);
    OpenDailyPuzzle& button = MainScreenButton();
    EXPECT_FALSE(button.thisButton->interactable());
    EXPECT_TRUE(button.isPuzzleLocked_gObj->activeSelf());
    EXPECT_EQ(button.thisImage->picturePath(), "daily puzzle countdown button");
    EXPECT_EQ(button.countDown_Text->text(), "23 : 00 : 00");
    LiveSeconds(1);
    EXPECT_EQ(button.countDown_Text->text(), "22 : 59 : 59");
}

TEST_F(DailyPuzzleTest, AnUnlockedButtonIsLeftAsBuilt) {
    Launch(2026, 3, 10, 21);
    OpenDailyPuzzle& button = MainScreenButton();
    EXPECT_TRUE(button.thisButton->interactable());
    EXPECT_FALSE(button.isPuzzleLocked_gObj->activeSelf());
    EXPECT_EQ(button.countDown_Text->text(), "");
}

TEST_F(DailyPuzzleTest, CountdownReachingEightUnlocksTheOpenMainScreen) {
    // Released last evening (stored day is today), finished this morning at ten.
    prefs().SetInt("DailyPuzzle_WhichDay", 69);
    prefs().SetInt("isPuzzleLock", 2);
    prefs().SetInt("DailyPuzzle_QuestionId", 3);
    DailyPuzzleManager& daily = Launch(2026, 3, 10, 10);
    // At ten on the stored day no release is due, so question 3 stays and the lock set here holds
    // until the evening.
    daily.Lock_Puzzle();
    OpenDailyPuzzle& button = MainScreenButton();
    EXPECT_EQ(button.countDown_Text->text(), "10 : 00 : 00") << "to 20:00 today";

    clock->Set(2026, 3, 10, 19, 59, 57);
    LiveSeconds(1);
    EXPECT_EQ(button.countDown_Text->text(), "00 : 00 : 02");
    EXPECT_FALSE(button.thisButton->interactable());
    EXPECT_EQ(button.thisImage->picturePath(), OpenDailyPuzzle::kCountdownPicture);
    LiveSeconds(2);  // 19:59:59, then 20:00:00
    EXPECT_TRUE(button.thisButton->interactable());
    EXPECT_FALSE(button.isPuzzleLocked_gObj->activeSelf());
    EXPECT_EQ(button.thisImage->picturePath(), "UI/button orange") << "the open button's own picture again";
    EXPECT_FALSE(daily.isPuzzle_Lock);
    EXPECT_EQ(Pref("isPuzzleLock"), 2);
    EXPECT_EQ(Pref("DailyPuzzle_QuestionId"), 4);
    EXPECT_EQ(Pref("DailyPuzzle_WhichDay"), 70);
    LiveSeconds(5);
    EXPECT_EQ(Pref("DailyPuzzle_QuestionId"), 4) << "one release per evening";
}

TEST_F(DailyPuzzleTest, APuzzleFinishedInTheReleaseMinuteStaysLocked) {
    // Released at start at 20:00:05 and finished at 20:00:40: the countdown, still in the
    // release minute, must not release a second puzzle.
    prefs().SetInt("DailyPuzzle_WhichDay", 69);
    prefs().SetInt("isPuzzleLock", 2);
    DailyPuzzleManager& daily = Launch(2026, 3, 10, 20, 0, 5);
    const int question = *Pref("DailyPuzzle_QuestionId");
    clock->Set(2026, 3, 10, 20, 0, 40);
    daily.Lock_Puzzle();
    OpenDailyPuzzle& button = MainScreenButton();
    // Ends at 20:00:43, which is 43 seconds short of a full day before the next release, hence 23
    // : 59 : 17.
    LiveSeconds(3);
    EXPECT_TRUE(daily.isPuzzle_Lock);
    EXPECT_FALSE(button.thisButton->interactable());
    EXPECT_EQ(Pref("DailyPuzzle_QuestionId"), question);
    EXPECT_EQ(button.countDown_Text->text(), "23 : 59 : 17");
}

TEST_F(DailyPuzzleTest, AMainScreenAsleepAcrossEightOpensOnWaking) {
    // Released last evening, finished this morning; the phone sleeps from 19:50 to 20:05.
    prefs().SetInt("DailyPuzzle_WhichDay", 69);
    prefs().SetInt("isPuzzleLock", 2);
    prefs().SetInt("DailyPuzzle_QuestionId", 3);
    Launch(2026, 3, 10, 10).Lock_Puzzle();
    OpenDailyPuzzle& button = MainScreenButton();
    clock->Set(2026, 3, 10, 19, 50, 0);
    LiveSeconds(1);
    EXPECT_EQ(button.countDown_Text->text(), "00 : 09 : 59");
    // The clock jumps over 20:00:00, so no frame sees the countdown at zero. The unlock has to
    // follow from the hour having passed, not from hitting the exact second.
    clock->Set(2026, 3, 10, 20, 5, 0);
    LiveSeconds(1);
    EXPECT_TRUE(button.thisButton->interactable());
    EXPECT_FALSE(button.isPuzzleLocked_gObj->activeSelf());
    EXPECT_EQ(Pref("isPuzzleLock"), 2);
    EXPECT_EQ(Pref("DailyPuzzle_QuestionId"), 4);
}

TEST_F(DailyPuzzleTest, APuzzleFinishedJustAfterEightBeforeThatEveningsReleaseOpensAtOnce) {
    // Started at 19:00 (released last evening), the puzzle is finished and locked at 20:10.
    prefs().SetInt("DailyPuzzle_WhichDay", 69);
    prefs().SetInt("isPuzzleLock", 2);
    prefs().SetInt("DailyPuzzle_QuestionId", 3);
    DailyPuzzleManager& daily = Launch(2026, 3, 10, 19);
    clock->Set(2026, 3, 10, 20, 10, 0);
    daily.Lock_Puzzle();
    // The one frame stepped here is enough to find this evening's release due and move the
    // question from 3 to 4, with no countdown to wait for.
    OpenDailyPuzzle& button = MainScreenButton();
    EXPECT_TRUE(button.thisButton->interactable()) << "this evening's puzzle is out";
    EXPECT_FALSE(daily.isPuzzle_Lock);
    EXPECT_EQ(Pref("DailyPuzzle_QuestionId"), 4);
    EXPECT_EQ(Pref("DailyPuzzle_WhichDay"), 70);
}

TEST_F(DailyPuzzleTest, APuzzleFinishedOnTheLastEveningOfTheYearWaitsForNewYearsEvening) {
    // The release at 20:00 on day 365 stored day 1; finishing it at 20:30 must not release another.
    prefs().SetInt("DailyPuzzle_WhichDay", 365);
    prefs().SetInt("isPuzzleLock", 1);
    prefs().SetInt("DailyPuzzle_QuestionId", 7);
    DailyPuzzleManager& daily = Launch(2026, 12, 31, 20, 0, 10);
    ASSERT_EQ(Pref("DailyPuzzle_WhichDay"), 1);
    clock->Set(2026, 12, 31, 20, 30, 0);
    daily.Lock_Puzzle();
    OpenDailyPuzzle& button = MainScreenButton();
    // With day 1 stored on day 365, a plain less-than test would see an overdue puzzle. At
    // 23:00:02 the count must still run: 59 : 58 to midnight plus 20 hours.
    clock->Set(2026, 12, 31, 23, 0, 0);
    LiveSeconds(2);
    EXPECT_FALSE(button.thisButton->interactable());
    EXPECT_EQ(button.countDown_Text->text(), "20 : 59 : 58");
    EXPECT_EQ(Pref("DailyPuzzle_QuestionId"), 8) << "only the start's release";

    // On day 1 the stored day is today again, so reaching 20:00:00 releases question 9 and stores
    // day 2.
    clock->Set(2027, 1, 1, 19, 59, 59);
    LiveSeconds(1);
    EXPECT_TRUE(button.thisButton->interactable());
    EXPECT_EQ(Pref("DailyPuzzle_QuestionId"), 9);
    EXPECT_EQ(Pref("DailyPuzzle_WhichDay"), 2);
}

}  // namespace
}  // namespace Lexilink
