// Analytics events: the service is started once, and events are forwarded only once it is ready.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/AnalyticsService.h"

enum class eTRACKING_TYPE : uint8_t { none = 0, stage_clear, buy_card, buy_board, use_card, use_board, max };

class AnalyticsMgr {
public:
    static void Init();
    static bool IsInitialized() { return mIsInitialized; }
    // Events before the service is ready are dropped; there is no queue.
    static void SendEvent(const std::string& _name, const std::string& _param, const std::string& _value);
    static void SendEvent(const std::string& _name);
    static void SendEvent(const std::string& _name, const std::string& _param, int32_t _value);

    // The member name as the enumeration spells it ("stage_clear").
    static std::string_view TrackingName(eTRACKING_TYPE _type);
    // The value of a theme shop event: "L_" and the card theme id, or the board theme id less 100
    // ("L_3" for board theme 103). The shop sends (TrackingName(buy_board), "id", ThemeValue(103)).
    static std::string ThemeValue(int _themeId);
    static constexpr const char* THEME_PARAM = "id";

    // The local event log unless a test or a port put another service in.
    static AnalyticsService& Service();
    static AnalyticsService* SetService(std::unique_ptr<AnalyticsService> _service);

private:
    static inline bool mIsInitialized = false;
    static inline uint64_t mInitCount = 0;
};
