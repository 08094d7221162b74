// The profile's entry points: sign-in with its reports, achievement tiers, events and rewarded videos.
#include <algorithm>

#include "data/Localize.h"
#include "data/TextId.h"
#include "platform/AdsManager.h"
#include "platform/ServiceFixture.h"
#include "platform/ServiceIds.h"
#include "save/RewardAdsType.h"
#include "ui/PopupIndicator.h"

namespace {

using Event = FakeAnalytics::Event;

class UserServicesTest : public ServiceFixture {
protected:
    void SignIn() {
        int done = 0;
        User::Login(true, [&] { ++done; });
        ASSERT_TRUE(StepUntil([&] { return done == 1; }));
    }
    void ReadyAnalytics() {
        AnalyticsMgr::Init();
        ASSERT_TRUE(StepUntil([] { return AnalyticsMgr::IsInitialized(); }));
    }
    bool Sent(const std::string& _id) const {
        return std::count(services->achievementsSent.begin(), services->achievementsSent.end(), _id) > 0;
    }
};

TEST_F(UserServicesTest, OfflineSignInShowsTheNoticeAndNeverAsksTheServices) {
    NativeUtil::SetForcedOffline(true);
    int done = 0;
    User::Login(false, [&] { ++done; });
    Step(3);
    EXPECT_EQ(NoticeText(), Localize::Get(TextId::NO_INTERNET));
    EXPECT_EQ(services->authenticateCount, 0);
    EXPECT_EQ(done, 0);
}

TEST_F(UserServicesTest, AFirstSignInRemembersThePlayerReportsEverythingThenAnswers) {
    Achievement::SetProgress(eACHIEVEMENT_TYPE::win, INT(12));
    int done = 0;
    User::Login(false, [&] { ++done; });
    EXPECT_TRUE(PopupIndicator::IsShowing());
    ASSERT_TRUE(StepUntil([&] { return done == 1; }));
    EXPECT_TRUE(User::IsLogin());
    Step(5);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(Sent(ServiceIds::Achievement("win", 1)));
    EXPECT_FALSE(Sent(ServiceIds::Achievement("win", 2)));
    EXPECT_NE(std::find(services->scoresSent.begin(), services->scoresSent.end(),
                        std::pair<std::string, int64_t>{ServiceIds::LeaderboardWins(), 12}),
              services->scoresSent.end());

    // Restarted, the stored profile still says signed in.
    User::Unload();
    EXPECT_TRUE(User::IsLogin());
}

TEST_F(UserServicesTest, AFailedSignInClearsTheFlagInTheStoreAndHidesTheIndicator) {
    User::SetIsLogin(true);
    User::Save();
    services->SetOutcome(FakeGameServices::Op::sign_in, FakeOutcome::refuse);
    int done = 0;
    User::Login(false, [&] { ++done; });
    Step(40);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(PopupIndicator::IsShowing());
    User::Unload();
    EXPECT_FALSE(User::IsLogin());
}

TEST_F(UserServicesTest, ATierUnlocksExactlyAtItsGoal) {
    SignIn();
    struct Case {
        eACHIEVEMENT_TYPE type;
        const char* line;
        int64_t progress;
        int tiersReached;
    };
    const Case cases[] = {
        {eACHIEVEMENT_TYPE::build, "build", 4, 0},  {eACHIEVEMENT_TYPE::build, "build", 5, 1},
        {eACHIEVEMENT_TYPE::build, "build", 64, 6}, {eACHIEVEMENT_TYPE::win_streak, "win_streak", 30, 2},
        {eACHIEVEMENT_TYPE::rich, "rich", 999, 0},
    };
    for (const Case& c : cases) {
        services->achievementsSent.clear();
        Achievement::SetProgress(c.type, INT(c.progress));
        User::ReportAchievement(c.type);
        Step(2);
        for (int tier = 1; tier <= ServiceIds::TIER_CNT; ++tier) {
            const std::string id = ServiceIds::Achievement(c.line, tier);
            const bool reached = tier <= c.tiersReached;
            // A tier unlocked earlier in the run is not sent again.
            if (reached && !Sent(id)) {
                ADD_FAILURE() << id << " not sent at progress " << c.progress << " (or sent before)";
            }
            if (!reached) {
                EXPECT_FALSE(Sent(id)) << id << " at progress " << c.progress;
            }
        }
        // Reset what the wrapper knows, so the next row is judged alone.
        Start({});
        SignIn();
    }
}

TEST_F(UserServicesTest, EventsBeforeReadinessAreDroppedAndNamesComeFromTheType) {
    User::SendEvent(eTRACKING_TYPE::stage_clear, "2");
    AnalyticsMgr::Init();
    User::SendEvent(eTRACKING_TYPE::stage_clear, "3");
    EXPECT_TRUE(analytics->events.empty()) << "no queue before the service is ready";
    ASSERT_TRUE(StepUntil([] { return AnalyticsMgr::IsInitialized(); }));

    User::SendEvent(eTRACKING_TYPE::stage_clear, "12");
    User::SendEvent(std::string(AnalyticsMgr::TrackingName(eTRACKING_TYPE::buy_board)),
                    AnalyticsMgr::THEME_PARAM, AnalyticsMgr::ThemeValue(103));
    User::SendEvent(std::string(AnalyticsMgr::TrackingName(eTRACKING_TYPE::use_card)),
                    AnalyticsMgr::THEME_PARAM, AnalyticsMgr::ThemeValue(4));
    EXPECT_EQ(analytics->events,
              (std::vector<Event>{
                  {"STAGE", "CLEAR", "L_12"}, {"buy_board", "id", "L_3"}, {"use_card", "id", "L_4"}}));
}

TEST_F(UserServicesTest, AnAnalyticsServiceThatIsNotAvailableStaysOffForTheRun) {
    analytics->SetOutcome(FakeOutcome::fail);
    AnalyticsMgr::Init();
    Step(5);
    EXPECT_FALSE(AnalyticsMgr::IsInitialized());
    User::SendEvent(eTRACKING_TYPE::stage_clear, "5");
    EXPECT_TRUE(analytics->events.empty());
}

TEST_F(UserServicesTest, ARewardedVideoPaysOnceWithItsEventsAndHidesTheIndicator) {
    ReadyAnalytics();
    int paid = 0;
    User::ShowRewardVideo(false, eREWARD_ADS_TYPE::daily_reward_x2, [&] { ++paid; });
    EXPECT_TRUE(PopupIndicator::IsShowing());
    ASSERT_TRUE(StepUntil([] { return !AdsManager::Instance()->IsAttemptRunning(); }));
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(PopupIndicator::IsShowing());
    EXPECT_EQ(analytics->events, (std::vector<Event>{{"REWARDED_VIDEO", "START", "daily_reward_x2"},
                                                     {"REWARDED_VIDEO", "FINISH", "daily_reward_x2"}}));
}

TEST_F(UserServicesTest, AVideoThatFailsOrIsLeftEarlyPaysNothing) {
    ads->SetLoadOutcome(FakeOutcome::fail);
    int paid = 0;
    User::ShowRewardVideo(false, eREWARD_ADS_TYPE::luckyspin, [&] { ++paid; });
    ASSERT_TRUE(StepUntil([] { return !AdsManager::Instance()->IsAttemptRunning(); }));
    EXPECT_EQ(NoticeText(), Localize::Get(TextId::VIDEO_FAILED));
    EXPECT_FALSE(PopupIndicator::IsShowing());

    ads->SetLoadOutcome(FakeOutcome::succeed);
    ads->SetViewer(FakeAdProvider::Viewer::closes_early);
    User::ShowRewardVideo(false, eREWARD_ADS_TYPE::luckyspin, [&] { ++paid; });
    Step(2);
    ASSERT_TRUE(StepUntil([] { return !AdsManager::Instance()->IsAttemptRunning(); }));
    EXPECT_EQ(paid, 0);

    NativeUtil::SetForcedOffline(true);
    Popup::Find("PopupOK")->Hide(false);
    Step(2);
    User::ShowRewardVideo(false, eREWARD_ADS_TYPE::luckyspin, [&] { ++paid; });
    Step(2);
    EXPECT_EQ(NoticeText(), Localize::Get(TextId::NO_INTERNET));
    EXPECT_EQ(paid, 0);
}

}  // namespace
