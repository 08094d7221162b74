// The ids of the local game-services screens' own texts (assets/localize/45_services2.csv).
#pragma once

#include <cstdint>

#include "data/TextId.h"

namespace TextId {

inline constexpr int32_t LEADERBOARDS = 4500;
inline constexpr int32_t LEADERBOARD_WIN_STREAK = 4501;
inline constexpr int32_t ACHIEVEMENT_GOAL = 4502;  // {0} goal

}  // namespace TextId
