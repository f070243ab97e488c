/*
 * Checks the counters kept in the preferences under a key for each language, with a clock the
 * tests set by hand. Two kinds of day are in play: the daily streak follows puzzle days that
 * change at 20:00, while days played follow the calendar.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "core/PlayerStatistics.h"

using Lexilink::PlayerStatistics;
using game_testing::GameFixture;

namespace {

class PlayerStatisticsTest : public GameFixture {
protected:
    engine::SettableWallClock& Clock() { return platform->UseSettableClock(); }
    // The fallback -1 tells a key that was never written from a stored 0.
    int Stored(const char* name) { return platform->prefs().GetInt(PlayerStatistics::Key("AL", name), -1); }
};

TEST_F(PlayerStatisticsTest, DailyStreakGrowsOnConsecutivePuzzleDaysAndRestartsAfterAGap) {
    platform->prefs().SetString("Language", "AL");
    // Puzzle days change at 20:00: 19:00 on the 3rd still plays the 2nd's puzzle.
    const struct {
        int day, hour, streak, best;
    } steps[] = {{1, 21, 1, 1}, {2, 19, 1, 1}, {2, 20, 2, 2}, {3, 21, 3, 3}, {3, 23, 3, 3}, {6, 21, 1, 3}, {7, 22, 2, 3}};
    // 20:00 on the 2nd opens the next puzzle day and makes the streak 2. The jump from the 3rd to
    // the 6th restarts it at 1, while the best stays 3.
    for (const auto& s : steps) {
        Clock().Set(2026, 3, s.day, s.hour);
        PlayerStatistics::DailyPuzzleCompleted();
        EXPECT_EQ(Stored("DailyStreak"), s.streak) << "day " << s.day << " " << s.hour << ":00";
        EXPECT_EQ(Stored("DailyBest"), s.best) << "day " << s.day;
    }
    // Nothing was stored under the other languages' keys.
    EXPECT_FALSE(platform->prefs().HasKey(PlayerStatistics::Key("EN", "DailyStreak")));
}

TEST_F(PlayerStatisticsTest, DaysPlayedCountEachCalendarDayOnceAndCountersIgnoreNothingToAdd) {
    platform->prefs().SetString("Language", "AL");
    // 23:00 on the 1st and 0:00 on the 2nd are different days, so the five marks cover the 1st,
    // 2nd and 5th and count 3.
    for (auto [day, hour] : {std::pair{1, 9}, {1, 23}, {2, 0}, {2, 12}, {5, 8}}) {
        Clock().Set(2026, 3, day, hour);
        PlayerStatistics::MarkDayPlayed();
    }
    EXPECT_EQ(Stored("Days"), 3);
    PlayerStatistics::Add(PlayerStatistics::Counter::CoinsEarned, 30);
    PlayerStatistics::Add(PlayerStatistics::Counter::CoinsEarned, 0);
    PlayerStatistics::Add(PlayerStatistics::Counter::CoinsEarned, -5);
    EXPECT_EQ(Stored("CoinsEarned"), 30);
    // A damaged stored count starts again from zero.
    platform->prefs().SetInt(PlayerStatistics::Key("AL", "Hints"), -40);
    PlayerStatistics::Add(PlayerStatistics::Counter::Hints, 1);
    EXPECT_EQ(Stored("Hints"), 1);
}

}  // namespace
