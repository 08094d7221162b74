// Durations as text, and the waits and days the records count.
#pragma once

#include <cstdint>
#include <string>

namespace Util {

// "01:15", "01:01:01".
std::string SecToStr(int _t);
// "59s", "1m 30s", "2h 2m".
std::string SecToStrEx(int _t);
// Whole seconds between _ticks and now, ahead or behind.
int GetRemainTime(int64_t _ticks);
// Whether moment _t lies on an earlier local date than now (false for moments not before now).
bool IsOver1Day(int64_t _t);

}  // namespace Util
