// Text ids of the card table kept in assets/localize/25_table2.csv.
#pragma once

#include <cstdint>

namespace TableTextId {

inline constexpr int32_t GOODS_BEFORE = 2100;  // {0} gold, {1} tickets before this win's reward

}  // namespace TableTextId
