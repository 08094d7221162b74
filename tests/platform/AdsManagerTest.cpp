// Rewarded-video attempts over the scriptable provider: preloaded videos, early closes, the back
// key while loading, failures, the offline machine and the consent set-up.
#include "engine/Input.h"
#include "platform/AdsManager.h"
#include "platform/ServiceFixture.h"
#include "ui/MobileUtil.h"

namespace {

using State = AdsManager::StateReward;

class AdsManagerTest : public ServiceFixture {
protected:
    struct Actions {
        std::string log;
    };
    // Starts an attempt whose actions write one letter each: N(ot reachable) S(tart) L(oaded)
    // F(ailed) R(eward) C(lose).
    void Attempt(Actions& _a) {
        AdsManager::Instance()->StartReward([&] { _a.log += 'N'; }, [&] { _a.log += 'S'; },
                                            [&] { _a.log += 'L'; }, [&] { _a.log += 'F'; },
                                            [&] { _a.log += 'R'; }, [&] { _a.log += 'C'; });
    }
    AdsManager& Ads() { return *AdsManager::Instance(); }
    bool AttemptOver() { return !Ads().IsAttemptRunning(); }
};

TEST_F(AdsManagerTest, AVideoWatchedToTheEndRewardsThenClosesAndTheNextOneLoads) {
    Actions a;
    Attempt(a);
    EXPECT_EQ(a.log, "S");
    EXPECT_EQ(MobileUtil::BackKeyStack().size(), 1u);
    ASSERT_TRUE(StepUntil([&] { return a.log.find('R') != std::string::npos; }));
    EXPECT_EQ(Ads().GetStateRewardVideo(), State::LOADING) << "the next video loads in the background";
    EXPECT_EQ(ads->loads, 2);
    ASSERT_TRUE(StepUntil([&] { return AttemptOver(); }));
    EXPECT_EQ(a.log, "SLRC");
    EXPECT_TRUE(MobileUtil::BackKeyStack().empty());
}

TEST_F(AdsManagerTest, APreloadedVideoShowsAtOnce) {
    Ads().LoadRewardVideo();
    ASSERT_TRUE(StepUntil([&] { return Ads().IsLoadedRewardVideo(); }));
    Actions a;
    Attempt(a);
    EXPECT_EQ(a.log, "SL") << "loaded and shown inside the call";
    EXPECT_EQ(ads->shows, 1);
    EXPECT_EQ(ads->loads, 1);
    ASSERT_TRUE(StepUntil([&] { return AttemptOver(); }));
    EXPECT_EQ(a.log, "SLRC");
}

TEST_F(AdsManagerTest, AVideoClosedBeforeItsRewardGivesNothingButStillCloses) {
    ads->SetViewer(FakeAdProvider::Viewer::closes_early);
    Actions a;
    Attempt(a);
    ASSERT_TRUE(StepUntil([&] { return AttemptOver(); }));
    EXPECT_EQ(a.log, "SLC");
}

TEST_F(AdsManagerTest, LoadAndShowFailuresRunTheFailedActionThenClose) {
    struct Case {
        FakeOutcome load;
        FakeAdProvider::Viewer viewer;
        const char* log;
    };
    const Case cases[] = {
        {FakeOutcome::fail, FakeAdProvider::Viewer::watches_to_end, "SFC"},
        {FakeOutcome::offline, FakeAdProvider::Viewer::watches_to_end, "SFC"},
        {FakeOutcome::succeed, FakeAdProvider::Viewer::fails_to_show, "SLFC"},
    };
    for (const Case& c : cases) {
        ads->SetLoadOutcome(c.load);
        ads->SetViewer(c.viewer);
        Actions a;
        Attempt(a);
        ASSERT_TRUE(StepUntil([&] { return AttemptOver(); }));
        EXPECT_EQ(a.log, c.log);
        Step(5);
    }
}

TEST_F(AdsManagerTest, TheBackKeyWhileLoadingClosesOnceAndTheLateLoadLeavesTheAdReady) {
    ads->Answers().SetHeld(true);
    Actions a;
    Attempt(a);
    Step(10);
    ASSERT_EQ(Ads().GetStateRewardVideo(), State::LOADING);
    App().Back();
    Step();
    EXPECT_EQ(a.log, "SC");
    EXPECT_TRUE(MobileUtil::BackKeyStack().empty());
    App().Back();
    Step();
    EXPECT_EQ(a.log, "SC") << "once";

    ads->Answers().ReleaseAll();
    Step(5);
    EXPECT_EQ(a.log, "SC") << "the late load starts nothing";
    EXPECT_EQ(Ads().GetStateRewardVideo(), State::LOADED);
    EXPECT_TRUE(Ads().IsLoadedRewardVideo());
    EXPECT_EQ(ads->shows, 0);

    ads->Answers().SetHeld(false);
    Actions next;
    Attempt(next);
    EXPECT_EQ(next.log, "SL") << "the next attempt shows the ready ad at once";
}

TEST_F(AdsManagerTest, OfflineOnlyTheNotReachableActionRuns) {
    NativeUtil::SetForcedOffline(true);
    Actions a;
    Attempt(a);
    Step(30);
    EXPECT_EQ(a.log, "N");
    EXPECT_EQ(ads->loads, 0);
    EXPECT_TRUE(MobileUtil::BackKeyStack().empty());
}

TEST_F(AdsManagerTest, ConsentComesFirstAndAsksForPlainAdsWhenTheStateIsTwo) {
    Ads().ExecuteInit();
    EXPECT_EQ(ads->consentInits, 1);
    EXPECT_EQ(ads->ConsentState(), AdsNetwork::CONSENT_STATE);
    EXPECT_EQ(ads->networkInits, 0) << "the network waits for consent";
    Step(2);
    EXPECT_EQ(ads->networkInits, 1);
    EXPECT_TRUE(AdsNetwork::bNetworkReady);
    Ads().ExecuteInit();
    Step(2);
    EXPECT_EQ(ads->consentInits, 1) << "set up once";

    Ads().LoadRewardVideo();
    EXPECT_TRUE(ads->lastRequest.extras.empty());
    Step(2);
    ads->SetConsentAnswer(RewardedVideoProvider::CONSENT_NON_PERSONALIZED);
    Ads().network.rewardedAd.reset();
    Ads().network.stateReward = State::NONE;
    Ads().LoadRewardVideo();
    EXPECT_EQ(ads->lastRequest.extras.at("npa"), "1");
}

}  // namespace
