/*
 * Converts between UTC seconds, day counts from 1970-01-01 and calendar dates by integer
 * arithmetic. DaysFromCivil and CivilFromDays are the two directions, and both begin the year in
 * March so that the leap day falls at its end. Make reduces local fields to seconds and passes
 * them to FromUtc, which derives every field, so a date built from parts and one read from the
 * system clock take the same path.
 */
#include "engine/platform/WallClock.h"

#include <ctime>

namespace engine {
namespace {

// Integer division truncates toward zero; this rounds down, so second -1 over 86400 falls in day
// -1 instead of day 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Inverse of DaysFromCivil, on the proleptic Gregorian calendar.
void CivilFromDays(std::int64_t days, int& year, int& month, int& day) {
    days += 719468;
    const std::int64_t era = FloorDiv(days, 146097);
    const std::int64_t dayOfEra = days - era * 146097;
    // Leap days are taken out before dividing by 365: day 1460, the 29 February that ends the
    // fourth year, gives 1459 / 365 = 3, where 1460 / 365 would already give 4.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Month 0 is March: dayOfYear 31 gives 157 / 153 = 1, April, and then day 31 - 31 + 1 = 1.
    const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

}  // namespace

bool WallClock::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int WallClock::DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

int WallClock::DayOfYear(int year, int month, int day) {
    return static_cast<int>(DaysFromCivil(year, month, day) - DaysFromCivil(year, 1, 1)) + 1;
}

std::int64_t WallClock::DaysFromCivil(int year, int month, int day) {
    const std::int64_t y = static_cast<std::int64_t>(year) - (month <= 2 ? 1 : 0);
    const std::int64_t era = FloorDiv(y, 400);
    const std::int64_t yearOfEra = y - era * 400;
    const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

std::int64_t WallClock::DaysBetween(const LocalDateTime& from, const LocalDateTime& to) {
    return DaysFromCivil(to.year, to.month, to.day) - DaysFromCivil(from.year, from.month, from.day);
}

LocalDateTime WallClock::FromUtc(std::int64_t utcSeconds, int utcOffsetSeconds) {
    LocalDateTime t;
    const std::int64_t local = utcSeconds + utcOffsetSeconds;
    const std::int64_t days = FloorDiv(local, 86400);
    const std::int64_t secondsOfDay = local - days * 86400;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(secondsOfDay / 3600);
    t.minute = static_cast<int>(secondsOfDay / 60 % 60);
    t.second = static_cast<int>(secondsOfDay % 60);
    t.dayOfYear = DayOfYear(t.year, t.month, t.day);
    const std::int64_t weekday = (days + 4) % 7;  // 1970-01-01 was a Thursday
    // The remainder keeps the sign of days: day -5 gives -1, which becomes 6, a Saturday.
    t.dayOfWeek = static_cast<int>(weekday < 0 ? weekday + 7 : weekday);
    t.utcSeconds = utcSeconds;
    t.utcOffsetSeconds = utcOffsetSeconds;
    return t;
}

LocalDateTime WallClock::Make(int year, int month, int day, int hour, int minute, int second, int utcOffsetSeconds) {
    // Months carry into years first so that DaysFromCivil sees a real month.
    const std::int64_t monthIndex = static_cast<std::int64_t>(year) * 12 + (month - 1);
    const int y = static_cast<int>(FloorDiv(monthIndex, 12));
    const int m = static_cast<int>(monthIndex - static_cast<std::int64_t>(y) * 12) + 1;
    // The day may lie outside the month: month 14, day 0 of 2024 becomes February 2025, then steps
    // back to 31 January.
    const std::int64_t local = (DaysFromCivil(y, m, 1) + day - 1) * 86400 + static_cast<std::int64_t>(hour) * 3600 +
                               static_cast<std::int64_t>(minute) * 60 + second;
    return FromUtc(local - utcOffsetSeconds, utcOffsetSeconds);
}

LocalDateTime SystemWallClock::Now() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff is the offset in force at this very instant, daylight saving included.
    return FromUtc(static_cast<std::int64_t>(now), static_cast<int>(local.tm_gmtoff));
}

}  // namespace engine
