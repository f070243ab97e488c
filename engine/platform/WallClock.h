// The local calendar date and time of day, behind an interface so tests and the driver can set it.
#pragma once

#include <cstdint>

namespace engine {

// One moment as the player's calendar shows it.
struct LocalDateTime {
    int year = 1970;
    int month = 1;   // 1–12
    int day = 1;     // 1–31
    int hour = 0;    // 0–23
    int minute = 0;  // 0–59
    int second = 0;  // 0–59
    int dayOfYear = 1;           // 1–366
    int dayOfWeek = 4;           // 0 = Sunday … 6 = Saturday
    std::int64_t utcSeconds = 0; // seconds since 1970-01-01 00:00 UTC
    int utcOffsetSeconds = 0;    // local time minus UTC

    int secondsOfDay() const { return hour * 3600 + minute * 60 + second; }
};

class WallClock {
public:
    virtual ~WallClock() = default;
    virtual LocalDateTime Now() const = 0;

    // Calendar helpers for the daily features.
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);
    static int DayOfYear(int year, int month, int day);
    // Days since 1970-01-01 of a calendar date (negative before it).
    static std::int64_t DaysFromCivil(int year, int month, int day);
    // Whole calendar days from the date of `from` to the date of `to` (times of day ignored).
    static std::int64_t DaysBetween(const LocalDateTime& from, const LocalDateTime& to);
    // The moment at the given local fields and offset, with every derived field filled.
    // Out-of-range fields carry over (hour 24 is the next day).
    static LocalDateTime Make(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              int utcOffsetSeconds = 0);
    // The moment of a UTC instant seen at a fixed offset.
    static LocalDateTime FromUtc(std::int64_t utcSeconds, int utcOffsetSeconds);
};

// The operating system's clock and time zone.
class SystemWallClock : public WallClock {
public:
    LocalDateTime Now() const override;
};

// A clock that stands still until it is set or advanced.
class SettableWallClock : public WallClock {
public:
    SettableWallClock() = default;
    explicit SettableWallClock(const LocalDateTime& now) : now_(now) {}

    LocalDateTime Now() const override { return now_; }
    void Set(const LocalDateTime& now) { now_ = now; }
    void Set(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int utcOffsetSeconds = 0) {
        now_ = Make(year, month, day, hour, minute, second, utcOffsetSeconds);
    }
    // Moves the clock by whole seconds (negative goes back), keeping the offset.
    void Advance(std::int64_t seconds) { now_ = FromUtc(now_.utcSeconds + seconds, now_.utcOffsetSeconds); }

private:
    LocalDateTime now_ = FromUtc(0, 0);
};

}  // namespace engine
