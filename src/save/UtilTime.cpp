// Durations as text, seconds between moments, and the calendar-day test behind every daily reset.
#include <algorithm>
#include <cstdint>

#include <fmt/format.h>

#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "save/UtilTime.h"

namespace {
constexpr int SECONDS_PER_MINUTE = 60;
constexpr int SECONDS_PER_HOUR = 3600;
}  // namespace

std::string Util::SecToStr(int _t) {
    const int minutes = (_t % SECONDS_PER_HOUR) / SECONDS_PER_MINUTE;
    const int seconds = _t % SECONDS_PER_MINUTE;
    if (_t < SECONDS_PER_HOUR) return fmt::format("{:02}:{:02}", minutes, seconds);
    return fmt::format("{:02}:{:02}:{:02}", _t / SECONDS_PER_HOUR, minutes, seconds);
}

std::string Util::SecToStrEx(int _t) {
    if (_t < SECONDS_PER_MINUTE) return fmt::format("{}s", _t);
    if (_t < SECONDS_PER_HOUR) {
        const int seconds = _t % SECONDS_PER_MINUTE;
        if (seconds == 0) return fmt::format("{}m", _t / SECONDS_PER_MINUTE);
        return fmt::format("{}m {}s", _t / SECONDS_PER_MINUTE, seconds);
    }
    const int rest = _t % SECONDS_PER_HOUR;
    if (rest < SECONDS_PER_MINUTE) return fmt::format("{}h", _t / SECONDS_PER_HOUR);
    return fmt::format("{}h {}m", _t / SECONDS_PER_HOUR, rest / SECONDS_PER_MINUTE);
}

int Util::GetRemainTime(int64_t _ticks) {
    const int64_t now = engine::Clock::Main().LocalTicks();
    const int64_t difference = _ticks > now ? _ticks - now : now - _ticks;
    // A moment of year 1 is further than 32 bits of seconds: it counts as the longest time.
    return static_cast<int>(std::min<int64_t>(difference / engine::TICKS_PER_SECOND, INT32_MAX));
}

bool Util::IsOver1Day(int64_t _t) {
    const int64_t now = engine::Clock::Main().LocalTicks();
    if (_t >= now) return false;
    const auto then = engine::DateTime::FromTicks(_t);
    const auto today = engine::DateTime::FromTicks(now);
    return then.year != today.year || then.month != today.month || then.day != today.day;
}
