// What a rewarded video is watched for; the member name goes with the analytics events.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

enum class eREWARD_ADS_TYPE : uint8_t {
    none = 0,
    daily_reward_x2,
    collect_all,
    item_shuffle,
    item_hint,
    item_undo,
    shop_free_gold,
    shop_free_ruby,
    game_result_reward_x2,
    luckyspin,
    stage_reward_x2,
    max
};

inline constexpr std::array<std::string_view, static_cast<size_t>(eREWARD_ADS_TYPE::max)>
    REWARD_ADS_TYPE_NAMES = {"none",           "daily_reward_x2", "collect_all",
                             "item_shuffle",   "item_hint",       "item_undo",
                             "shop_free_gold", "shop_free_ruby",  "game_result_reward_x2",
                             "luckyspin",      "stage_reward_x2"};

inline std::string_view RewardAdsTypeName(eREWARD_ADS_TYPE _type) {
    const auto i = static_cast<size_t>(_type);
    return i < REWARD_ADS_TYPE_NAMES.size() ? REWARD_ADS_TYPE_NAMES[i] : std::string_view("max");
}
