// The five achievement lines, shared by the achievements, the townsfolk, the themes and the profile.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

enum class eACHIEVEMENT_TYPE : uint8_t { none = 0, win, win_streak, collect, build, rich, max };

std::optional<eACHIEVEMENT_TYPE> AchievementTypeFromName(std::string_view _name);
