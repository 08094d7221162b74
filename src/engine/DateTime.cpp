// Calendar dates and times of the local wall clock.
#include "engine/DateTime.h"

#include <charconv>

#include <fmt/format.h>

#include "engine/Clock.h"

namespace engine {

namespace {

// Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant's civil calendar arithmetic).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

constexpr int64_t UNIX_EPOCH_DAY = UNIX_EPOCH_TICKS / TICKS_PER_DAY;

bool ParseInt(std::string_view _text, int& _out) {
    if (_text.empty()) return false;
    const auto [ptr, ec] = std::from_chars(_text.data(), _text.data() + _text.size(), _out);
    return ec == std::errc{} && ptr == _text.data() + _text.size();
}

}  // namespace

bool DateTime::IsValidDate(int _year, int _month, int _day) {
    if (_year < 1 || _year > 9999 || _month < 1 || _month > 12 || _day < 1) return false;
    static constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (_year % 4 == 0 && _year % 100 != 0) || _year % 400 == 0;
    const int last = DAYS[_month - 1] + (_month == 2 && leap ? 1 : 0);
    return _day <= last;
}

DateTime DateTime::FromTicks(int64_t _ticks) {
    if (_ticks < 0) _ticks = 0;
    const int64_t days = _ticks / TICKS_PER_DAY;
    int64_t rest = _ticks % TICKS_PER_DAY;
    DateTime out;
    CivilFromDays(days - UNIX_EPOCH_DAY, out.year, out.month, out.day);
    out.hour = static_cast<int>(rest / (TICKS_PER_SECOND * 3600));
    rest %= TICKS_PER_SECOND * 3600;
    out.minute = static_cast<int>(rest / (TICKS_PER_SECOND * 60));
    rest %= TICKS_PER_SECOND * 60;
    out.second = static_cast<int>(rest / TICKS_PER_SECOND);
    rest %= TICKS_PER_SECOND;
    out.millisecond = static_cast<int>(rest / 10'000);
    return out;
}

int64_t DateTime::DayNumber() const {
    return DaysFromCivil(year, month, day) + UNIX_EPOCH_DAY;
}

int64_t DateTime::DateTicks() const {
    return DayNumber() * TICKS_PER_DAY;
}

int64_t DateTime::ToTicks() const {
    return DateTicks() + ((hour * 60 + minute) * 60 + second) * TICKS_PER_SECOND +
           static_cast<int64_t>(millisecond) * 10'000;
}

int DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<int>((DayNumber() + 1) % 7);
}

std::optional<DateTime> DateTime::ParseIso8601(std::string_view _text) {
    // yyyy-mm-dd[(T| )hh:mm[:ss]]
    if (_text.size() < 10 || _text[4] != '-' || _text[7] != '-') return std::nullopt;
    DateTime out;
    if (!ParseInt(_text.substr(0, 4), out.year) || !ParseInt(_text.substr(5, 2), out.month) ||
        !ParseInt(_text.substr(8, 2), out.day)) {
        return std::nullopt;
    }
    if (!IsValidDate(out.year, out.month, out.day)) return std::nullopt;
    std::string_view time = _text.substr(10);
    if (!time.empty()) {
        if (time[0] != 'T' && time[0] != ' ') return std::nullopt;
        time.remove_prefix(1);
        if (time.size() != 5 && time.size() != 8) return std::nullopt;
        if (time[2] != ':' || (time.size() == 8 && time[5] != ':')) return std::nullopt;
        if (!ParseInt(time.substr(0, 2), out.hour) || !ParseInt(time.substr(3, 2), out.minute)) {
            return std::nullopt;
        }
        if (time.size() == 8 && !ParseInt(time.substr(6, 2), out.second)) return std::nullopt;
        if (out.hour > 23 || out.minute > 59 || out.second > 59) return std::nullopt;
    }
    return out;
}

std::string DateTime::ToString() const {
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", year, month, day, hour, minute, second);
}

}  // namespace engine
