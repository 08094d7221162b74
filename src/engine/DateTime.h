// Calendar dates and times of the local wall clock (ticks of 100 ns since 0001-01-01).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct DateTime {
    int year = 1;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    static DateTime FromTicks(int64_t _ticks);
    int64_t ToTicks() const;
    // 0 = Sunday .. 6 = Saturday.
    int DayOfWeek() const;
    // Days since 0001-01-01 of this date.
    int64_t DayNumber() const;
    // Midnight of this date, in ticks.
    int64_t DateTicks() const;

    // "2026-12-23T08:30:00", "2026-12-23 08:30", "2026-12-23"; local time, no zone.
    static std::optional<DateTime> ParseIso8601(std::string_view _text);
    // "2026-12-23 08:30:05"
    std::string ToString() const;

    static bool IsValidDate(int _year, int _month, int _day);
};

}  // namespace engine
