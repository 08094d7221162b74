// The ids of the UI kit's own texts (assets/localize/15_ui.csv), beside those of data/TextId.h.
#pragma once

#include <cstdint>

#include "data/TextId.h"

namespace TextId {

inline constexpr int32_t NOTICE = 2000;
inline constexpr int32_t PLEASE_CONFIRM = 2001;
inline constexpr int32_t RATE_US = 2002;
inline constexpr int32_t MAYBE_LATER = 2003;
inline constexpr int32_t THANK_YOU = 2004;
// The rules book's page titles, one per page.
inline constexpr int32_t RULES_TITLE_FIRST = 2010;
inline constexpr int32_t RULES_TITLE_LAST = 2014;
// Captions inside the rules book's pictures.
inline constexpr int32_t CAPTION_FOUNDATIONS = 2020;
inline constexpr int32_t CAPTION_STOCK = 2021;
inline constexpr int32_t CAPTION_WASTE = 2022;
inline constexpr int32_t CAPTION_TAP = 2023;
inline constexpr int32_t CAPTION_ONLY_KING = 2024;
inline constexpr int32_t CAPTION_AUTO_FINISH = 2025;
inline constexpr int32_t CAPTION_DRAG = 2026;

// Every id above, for the check that each has all five languages.
inline constexpr int32_t UI_TEXT_IDS[] = {NOTICE, PLEASE_CONFIRM, RATE_US, MAYBE_LATER, THANK_YOU, 2010,
                                          2011,   2012,           2013,    2014,        2020,      2021,
                                          2022,   2023,           2024,    2025,        2026};

}  // namespace TextId
