/*
 * Tests the calendar arithmetic, a clock that can be set by hand, and the system clock. Local date
 * fields and an offset from UTC are turned into seconds since 1970 and back again, and the
 * expected values come from known dates or the C library. The settable clock is moved across day,
 * month and year ends, where a carry from one field to the next would go wrong.
 */
#include "engine/platform/WallClock.h"

#include <ctime>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(WallClock, CalendarFieldsOfKnownDates) {
    struct Case {
        int y, m, d;
        int dayOfYear, dayOfWeek;
    };
    // The last two numbers are the day of the year, counted from 1, and the weekday, with Sunday
    // as 0. 1 March is day 61 in 2000 but day 60 in 1900, because 1900 was not a leap year.
    const Case cases[] = {
        {1970, 1, 1, 1, 4},     {2024, 2, 29, 60, 4},  {2024, 12, 31, 366, 2}, {2023, 12, 31, 365, 0},
        {2000, 3, 1, 61, 3},    {1900, 3, 1, 60, 4},   {1969, 12, 31, 365, 3},  {2026, 12, 23, 357, 3},
    };
    for (const Case& c : cases) {
        const LocalDateTime t = WallClock::Make(c.y, c.m, c.d);
        EXPECT_EQ(t.dayOfYear, c.dayOfYear) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(t.dayOfWeek, c.dayOfWeek) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(WallClock::DayOfYear(c.y, c.m, c.d), c.dayOfYear);
    }
    EXPECT_EQ(WallClock::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(WallClock::DaysInMonth(1900, 2), 28);
    EXPECT_EQ(WallClock::DaysInMonth(2000, 2), 29);
}

TEST(WallClock, UtcSecondsAgreeWithTheCLibrary) {
    // The last argument is the offset from UTC in seconds. 19:59:30 at three hours ahead is
    // 16:59:30 UTC, the time filled in below.
    const LocalDateTime t = WallClock::Make(2026, 12, 23, 19, 59, 30, 3 * 3600);
    std::tm utc{};
    utc.tm_year = 2026 - 1900;
    // tm_mon counts from 0, so 11 is December.
    utc.tm_mon = 11;
    utc.tm_mday = 23;
    utc.tm_hour = 16;
    utc.tm_min = 59;
    utc.tm_sec = 30;
    EXPECT_EQ(t.utcSeconds, static_cast<std::int64_t>(timegm(&utc)));
    EXPECT_EQ(t.hour, 19);
    EXPECT_EQ(t.secondsOfDay(), 19 * 3600 + 59 * 60 + 30);
}

TEST(WallClock, DaysBetweenCountsCalendarDaysNotHours) {
    const LocalDateTime lateEvening = WallClock::Make(2024, 12, 31, 23, 59, 59);
    const LocalDateTime earlyMorning = WallClock::Make(2025, 1, 1, 0, 0, 1);
    // The two moments are two seconds apart but lie on different dates, so the result is one day.
    EXPECT_EQ(WallClock::DaysBetween(lateEvening, earlyMorning), 1);
    EXPECT_EQ(WallClock::DaysBetween(earlyMorning, lateEvening), -1);
    EXPECT_EQ(WallClock::DaysBetween(WallClock::Make(2024, 1, 1), WallClock::Make(2025, 1, 1)), 366);
    EXPECT_EQ(WallClock::DaysBetween(lateEvening, lateEvening), 0);
}

TEST(SettableWallClock, SetAndAdvanceAcrossDayMonthAndYear) {
    SettableWallClock clock;
    clock.Set(2024, 12, 31, 19, 59, 59, -5 * 3600);
    LocalDateTime t = clock.Now();
    EXPECT_EQ(t.hour, 19);
    EXPECT_EQ(t.dayOfYear, 366);

    clock.Advance(1);
    t = clock.Now();
    EXPECT_EQ(t.hour, 20);
    EXPECT_EQ(t.minute, 0);
    EXPECT_EQ(t.second, 0);

    // Four hours after 20:00:00 is midnight, so day, month and year all roll over at once while
    // the offset stays the same.
    clock.Advance(4 * 3600);
    t = clock.Now();
    EXPECT_EQ(t.year, 2025);
    EXPECT_EQ(t.month, 1);
    EXPECT_EQ(t.day, 1);
    EXPECT_EQ(t.dayOfYear, 1);
    EXPECT_EQ(t.utcOffsetSeconds, -5 * 3600);

    // Going back four hours and one second returns to 19:59:59 on 31 December.
    clock.Advance(-4 * 3600 - 1);
    EXPECT_EQ(clock.Now().day, 31);
    // Fields past their range carry over.
    clock.Set(2025, 2, 28, 24, 0, 0);
    EXPECT_EQ(clock.Now().month, 3);
    EXPECT_EQ(clock.Now().day, 1);
    clock.Set(2025, 13, 1);
    EXPECT_EQ(clock.Now().year, 2026);
    EXPECT_EQ(clock.Now().month, 1);
}

TEST(SystemWallClock, ReportsTheCurrentInstant) {
    const std::int64_t before = static_cast<std::int64_t>(std::time(nullptr));
    const LocalDateTime now = SystemWallClock().Now();
    EXPECT_GE(now.utcSeconds, before);
    // The five seconds allow for a slow machine between the two readings.
    EXPECT_LE(now.utcSeconds, before + 5);
    // Rebuilding the fields from the instant and its own offset must give the same local hour and
    // day, whatever time zone the machine uses.
    const LocalDateTime again = WallClock::FromUtc(now.utcSeconds, now.utcOffsetSeconds);
    EXPECT_EQ(again.hour, now.hour);
    EXPECT_EQ(again.day, now.day);
}

}  // namespace
}  // namespace engine
