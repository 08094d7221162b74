// Member names of the achievement lines.
#include "progress/AchievementType.h"

#include "progress/EnumName.h"

namespace {
constexpr std::array<std::string_view, 7> NAMES = {"none",  "win",  "win_streak", "collect",
                                                   "build", "rich", "max"};
}

std::optional<eACHIEVEMENT_TYPE> AchievementTypeFromName(std::string_view _name) {
    return EnumFromName<eACHIEVEMENT_TYPE>(NAMES, _name);
}
