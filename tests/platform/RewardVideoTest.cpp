// The local rewarded video: a full-screen countdown that pays only when watched to the end.
#include "platform/AdsManager.h"
#include "platform/LocalRewardedVideo.h"
#include "platform/RewardVideoPopup.h"
#include "platform/ServiceFixture.h"
#include "platform/ServiceIds.h"
#include "save/RewardAdsType.h"

namespace {

class RewardVideoTest : public ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        AdsNetwork::SetProvider(std::make_unique<LocalRewardedVideo>());
    }
    RewardVideoPopup* Video() { return dynamic_cast<RewardVideoPopup*>(Popup::Find("RewardVideoPopup")); }
    static constexpr int FPS = 60;
};

TEST_F(RewardVideoTest, WatchedToTheEndTheVideoCountsDownPaysAndClosesOnTheButton) {
    int paid = 0;
    User::ShowRewardVideo(false, eREWARD_ADS_TYPE::shop_free_gold, [&] { ++paid; });
    ASSERT_TRUE(StepUntil([&] { return Video() != nullptr && Video()->IsReady(); }));
    auto* countdown = App().Find("RewardVideoPopup/Canvas/Panel/Countdown");
    ASSERT_NE(countdown, nullptr);
    const std::string first = countdown->DisplayText();
    Step(2 * FPS);
    EXPECT_NE(countdown->DisplayText(), first) << "the countdown moves";
    EXPECT_EQ(paid, 0);

    Step(ServiceIds::RewardVideoSeconds() * FPS);
    EXPECT_TRUE(Video()->IsRewarded());
    EXPECT_EQ(paid, 0) << "paid once the video has been closed";
    EXPECT_EQ(App().Tap("RewardVideoPopup/Canvas/Panel/Close"), "");
    ASSERT_TRUE(StepUntil([] { return !AdsManager::Instance()->IsAttemptRunning(); }));
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(Video(), nullptr);
}

TEST_F(RewardVideoTest, ClosedEarlyTheVideoPaysNothing) {
    int paid = 0;
    User::ShowRewardVideo(false, eREWARD_ADS_TYPE::item_hint, [&] { ++paid; });
    ASSERT_TRUE(StepUntil([&] { return Video() != nullptr && Video()->IsReady(); }));
    Step(FPS);
    App().Back();
    ASSERT_TRUE(StepUntil([] { return !AdsManager::Instance()->IsAttemptRunning(); }));
    Step(ServiceIds::RewardVideoSeconds() * FPS);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(Video(), nullptr);
}

}  // namespace
