// The lucky wheel's rules: six prizes by chance, and the starting speed that brings the wheel to
// rest well inside the drawn prize's segment. Angles and speeds are whole tenths of a degree, so
// the planned stop and the played motion agree exactly.
#pragma once

#include <array>
#include <cstdint>

#include "data/ItemType.h"

namespace LuckyWheel {

inline constexpr int SEGMENT_CNT = 6;
inline constexpr int ANGLE_OFFSET = 60;
inline constexpr std::array<eITEM_TYPE, SEGMENT_CNT> ARR_TYPE = {eITEM_TYPE::gold,   eITEM_TYPE::shuffle,
                                                                 eITEM_TYPE::ruby,   eITEM_TYPE::hint,
                                                                 eITEM_TYPE::ticket, eITEM_TYPE::undo};
inline constexpr std::array<int32_t, SEGMENT_CNT> ARR_CNT = {300, 3, 10, 3, 3, 3};
inline constexpr std::array<int, SEGMENT_CNT> ARR_CHANCE = {20, 20, 10, 20, 10, 20};

inline constexpr int TENTHS = 10;
inline constexpr int FULL_TURN = 360 * TENTHS;
// The speed falls by this much after every frame (0.1 degree).
inline constexpr int SPEED_STEP = 1;
// A spin starts at 24 degrees per frame or faster.
inline constexpr int MIN_START_SPEED = 24 * TENTHS;
// The wheel stops at least this far inside its segment.
inline constexpr int EDGE_MARGIN = 5 * TENTHS;

// The segment a draw r (1..100) wins: the first at which the running sum of chances reaches r.
int PrizeIndex(int _r);
// The starting speed (tenths per frame) for a wheel at _angle (tenths, counter-clockwise) to stop
// inside segment _k.
int PlanStartSpeed(int _angle, int _k);
// Where a wheel at _angle comes to rest from _speed, turning clockwise and slowing by SPEED_STEP.
int RestAngle(int _angle, int _speed);
// The segment under the pointer at _angle: segment i lies between 60 i and 60 i + 60 degrees.
int SegmentAt(int _angle);
// _angle in [0, FULL_TURN).
int Normalize(int _angle);

}  // namespace LuckyWheel
