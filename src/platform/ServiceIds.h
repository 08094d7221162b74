// The ids of the game-services account and of the rewarded-video provider, from the settings.
#pragma once

#include <array>
#include <string>
#include <string_view>

class ServiceIds {
public:
    static constexpr int TIER_CNT = 6;
    // The achievement lines reported to the game services, in report order.
    static constexpr std::array<std::string_view, 5> ACHIEVEMENT_LINES = {"win", "win_streak", "collect",
                                                                          "build", "rich"};

    static std::string LeaderboardWins();
    static std::string LeaderboardWinStreak();
    // The id of tier _tier (1..6) of line _line ("win", ...); a missing id stops the game as
    // malformed packaged settings.
    static std::string Achievement(std::string_view _line, int _tier);
    static std::string AdsAppId();
    static std::string RewardedAdUnitId();
    static std::string ConsentAdUnitId();
    // How long the local rewarded video runs.
    static int RewardVideoSeconds();
};
