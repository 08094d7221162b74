// Analytics events.
#include "platform/AnalyticsMgr.h"

#include <array>

#include "progress/Theme.h"

namespace {

std::unique_ptr<AnalyticsService> gService;

constexpr std::array<std::string_view, static_cast<size_t>(eTRACKING_TYPE::max)> TRACKING_NAMES = {
    "none", "stage_clear", "buy_card", "buy_board", "use_card", "use_board"};

}  // namespace

AnalyticsService& AnalyticsMgr::Service() {
    if (!gService) gService = std::make_unique<LocalAnalytics>();
    return *gService;
}

AnalyticsService* AnalyticsMgr::SetService(std::unique_ptr<AnalyticsService> _service) {
    gService = std::move(_service);
    mIsInitialized = false;
    return gService.get();
}

void AnalyticsMgr::Init() {
    mIsInitialized = false;
    // Only the answer to the latest start counts.
    const uint64_t start = ++mInitCount;
    Service().CheckAndFixDependencies([start](AnalyticsService::DependencyStatus _status) {
        if (start == mInitCount && _status == AnalyticsService::DependencyStatus::available)
            mIsInitialized = true;
    });
}

void AnalyticsMgr::SendEvent(const std::string& _name, const std::string& _param, const std::string& _value) {
    if (!mIsInitialized) return;
    Service().LogEvent(_name, _param, _value);
}

void AnalyticsMgr::SendEvent(const std::string& _name) {
    SendEvent(_name, {}, std::string());
}

void AnalyticsMgr::SendEvent(const std::string& _name, const std::string& _param, int32_t _value) {
    SendEvent(_name, _param, std::to_string(_value));
}

std::string_view AnalyticsMgr::TrackingName(eTRACKING_TYPE _type) {
    const auto i = static_cast<size_t>(_type);
    return i < TRACKING_NAMES.size() ? TRACKING_NAMES[i] : std::string_view("max");
}

std::string AnalyticsMgr::ThemeValue(int _themeId) {
    const int number =
        _themeId >= Theme::BOARD_THEME_START_ID ? _themeId - (Theme::BOARD_THEME_START_ID - 1) : _themeId;
    return "L_" + std::to_string(number);
}
