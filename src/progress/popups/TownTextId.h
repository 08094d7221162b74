// The ids of the town's own texts (assets/localize/35_town2.csv) and the shared ones it names.
#pragma once

#include <cstdint>

#include "data/TextId.h"

namespace TextId {

// Building popup.
inline constexpr int32_t GOLD_PER_CYCLE = 3500;
inline constexpr int32_t FINISH_PRICE = 3501;
inline constexpr int32_t NEXT_GOLD_IN = 3502;
inline constexpr int32_t TAP_TO_UNVEIL = 3503;

inline constexpr int32_t TOWN2_TEXT_IDS[] = {GOLD_PER_CYCLE, FINISH_PRICE, NEXT_GOLD_IN, TAP_TO_UNVEIL};

}  // namespace TextId
