// Service ids from the packaged settings.
#include "platform/ServiceIds.h"

#include "engine/Errors.h"
#include "engine/Settings.h"

std::string ServiceIds::LeaderboardWins() {
    return engine::Settings::Main().GetString("services.leaderboards.wins");
}

std::string ServiceIds::LeaderboardWinStreak() {
    return engine::Settings::Main().GetString("services.leaderboards.win_streak");
}

std::string ServiceIds::Achievement(std::string_view _line, int _tier) {
    const auto ids = engine::Settings::Main().GetStrings("services.achievements." + std::string(_line));
    if (ids.size() != TIER_CNT || _tier < 1 || _tier > TIER_CNT) {
        engine::FailPackagedData(engine::Settings::ASSET_PATH, 0,
                                 "services.achievements." + std::string(_line) + " needs six ids");
    }
    return ids[static_cast<size_t>(_tier - 1)];
}

std::string ServiceIds::AdsAppId() {
    return engine::Settings::Main().GetString("services.ads.app_id");
}

std::string ServiceIds::RewardedAdUnitId() {
    return engine::Settings::Main().GetString("services.ads.reward_unit_id");
}

std::string ServiceIds::ConsentAdUnitId() {
    return engine::Settings::Main().GetString("services.ads.consent_unit_id");
}

int ServiceIds::RewardVideoSeconds() {
    return static_cast<int>(engine::Settings::Main().GetInt("services.reward_video_seconds"));
}
