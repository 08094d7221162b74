// The profile's entry points to the game services, rewarded videos and analytics, set at start-up.
#include <algorithm>
#include <array>
#include <cctype>

#include "data/TextId.h"
#include "platform/AdsManager.h"
#include "platform/AnalyticsMgr.h"
#include "platform/GameCenter.h"
#include "platform/NativeUtil.h"
#include "platform/ServiceIds.h"
#include "platform/ServiceUi.h"
#include "progress/Achievement.h"
#include "save/RewardAdsType.h"
#include "save/User.h"
#include "sound/SndMgr.h"

namespace {

// The progress at which each tier of a line is unlocked on the game services.
struct ServiceGoals {
    eACHIEVEMENT_TYPE type;
    std::array<int64_t, ServiceIds::TIER_CNT> goals;
};
constexpr std::array<ServiceGoals, 5> SERVICE_TIER_GOALS = {{
    {eACHIEVEMENT_TYPE::win, {10, 100, 300, 500, 1000, 3000}},
    {eACHIEVEMENT_TYPE::win_streak, {10, 30, 50, 100, 500, 1000}},
    {eACHIEVEMENT_TYPE::collect, {10, 50, 100, 300, 500, 1000}},
    {eACHIEVEMENT_TYPE::build, {5, 10, 20, 30, 50, 64}},
    {eACHIEVEMENT_TYPE::rich, {1000, 10000, 100000, 1000000, 10000000, 100000000}},
}};

constexpr const char* REWARDED_VIDEO_EVENT = "REWARDED_VIDEO";
constexpr const char* REWARDED_VIDEO_START = "START";
constexpr const char* REWARDED_VIDEO_FINISH = "FINISH";
constexpr const char* TRACKING_VALUE_PREFIX = "L_";

bool IsOnline() {
    return NativeUtil::Instance()->IsInternetConnected();
}

class PlatformServices final : public User::Services {
public:
    void Login(bool _silence, std::function<void()> _callback) override {
        if (!IsOnline()) {
            if (!_silence) ServiceUi::Notice(TextId::NO_INTERNET);
            return;
        }
        if (!_silence) ServiceUi::ShowBusy();
        GameCenter* center = GameCenter::Instance();
        const bool wasSignedIn = center->Authenticated();
        center->Login([_silence, wasSignedIn, callback = std::move(_callback)](bool _success) {
            if (!_success) {
                User::SetIsLogin(false);
                User::Save();
                if (!_silence) ServiceUi::HideBusy();
                return;
            }
            if (!User::IsLogin()) {
                User::SetIsLogin(true);
                User::Save();
            }
            if (wasSignedIn) {
                if (callback) callback();
                return;
            }
            User::ReportAchievements();
            User::ReportLeaderboards([callback](bool) {
                if (callback) callback();
            });
        });
    }

    void ReportLeaderboards(std::function<void(bool)> _callback) override {
        GameCenter* center = GameCenter::Instance();
        if (!center->Authenticated()) {
            if (_callback) _callback(false);
            return;
        }
        center->ReportLeaderboard(ServiceIds::LeaderboardWins(),
                                  Achievement::GetProgress(eACHIEVEMENT_TYPE::win).ToClampedLong(), true,
                                  nullptr);
        center->ReportLeaderboard(ServiceIds::LeaderboardWinStreak(),
                                  Achievement::GetProgress(eACHIEVEMENT_TYPE::win_streak).ToClampedLong(),
                                  true, std::move(_callback));
    }

    void ReportAchievements() override {
        // Without the game-services object nobody has signed in; do not make one just to ask.
        if (!GameCenter::Exists() || !GameCenter::Instance()->Authenticated()) return;
        for (const auto& line : SERVICE_TIER_GOALS) ReportAchievement(line.type);
    }

    void ReportAchievement(eACHIEVEMENT_TYPE _type) override {
        if (!GameCenter::Exists()) return;
        GameCenter* center = GameCenter::Instance();
        if (!center->Authenticated()) return;
        for (size_t line = 0; line < SERVICE_TIER_GOALS.size(); ++line) {
            if (SERVICE_TIER_GOALS[line].type != _type) continue;
            const INT progress = Achievement::GetProgress(_type);
            for (int tier = 1; tier <= ServiceIds::TIER_CNT; ++tier) {
                if (progress >= INT(SERVICE_TIER_GOALS[line].goals[static_cast<size_t>(tier - 1)])) {
                    center->UnlockAchievement(
                        ServiceIds::Achievement(ServiceIds::ACHIEVEMENT_LINES[line], tier), nullptr);
                }
            }
        }
    }

    void ShowRewardVideo(eREWARD_ADS_TYPE _adType, std::function<void()> _callback) override {
        if (!IsOnline()) {
            ServiceUi::Notice(TextId::NO_INTERNET);
            return;
        }
        AdsManager* ads = AdsManager::Instance();
        ServiceUi::ShowBusy([] { AdsManager::Instance()->routineRewardBackkey(); });
        const std::string kind(RewardAdsTypeName(_adType));
        ads->StartReward([] { ServiceUi::Notice(TextId::NO_INTERNET); },
                         [kind] {
                             SndMgr::Instance()->PauseBgm();
                             User::SendEvent(REWARDED_VIDEO_EVENT, REWARDED_VIDEO_START, kind);
                         },
                         [] {},
                         [] {
                             ServiceUi::HideBusy();
                             ServiceUi::Notice(TextId::VIDEO_FAILED);
                         },
                         [kind, callback = std::move(_callback)] {
                             ServiceUi::HideBusy();
                             User::SendEvent(REWARDED_VIDEO_EVENT, REWARDED_VIDEO_FINISH, kind);
                             if (callback) callback();
                         },
                         [] {
                             ServiceUi::HideBusy();
                             SndMgr::Instance()->ResumeBgm();
                         });
    }

    void SendEvent(eTRACKING_TYPE _type, std::string_view _value) override {
        std::string name(AnalyticsMgr::TrackingName(_type));
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return std::toupper(c); });
        const size_t split = name.find('_');
        const std::string event = name.substr(0, split);
        const std::string param = split == std::string::npos ? std::string() : name.substr(split + 1);
        AnalyticsMgr::SendEvent(event, param, TRACKING_VALUE_PREFIX + std::string(_value));
    }

    void SendEvent(const std::string& _event, const std::string& _param, const std::string& _value) override {
        AnalyticsMgr::SendEvent(_event, _param, _value);
    }
};

PlatformServices platformServices;
[[maybe_unused]] const bool INSTALLED = (User::SetServices(&platformServices), true);

}  // namespace
