// The result popup after a win: the currency bar above it counting the reward in, and the offer to
// double the reward for a video, which pays once, is saved, and pays nothing when the video fails.
#include <array>
#include <memory>
#include <string>

#include "TableFixture.h"
#include "harness/FakeAdProvider.h"
#include "platform/AdsManager.h"
#include "platform/AdsNetwork.h"
#include "platform/NativeUtil.h"
#include "progress/popups/GoodsDisplayer.h"
#include "progress/popups/PopupDoubleReward.h"
#include "save/UtilBigNumber.h"
#include "screens/Scenes.h"
#include "table/popups/PopupGameResult.h"
#include "ui/Popup.h"

using namespace table_test;

namespace {

class ResultPopup : public TableTest {
protected:
    FakeAdProvider* mAds = nullptr;
    INT mGoldBefore, mTicketsBefore;

    void SetUp() override {
        // Counts from nothing, so the bar writes them in full.
        Item::Unload();
        TableTest::SetUp();
        NativeUtil::SetForcedOffline(false);
        mAds = static_cast<FakeAdProvider*>(AdsNetwork::SetProvider(std::make_unique<FakeAdProvider>()));
    }
    void TearDown() override {
        AdsNetwork::SetProvider(nullptr);
        TableTest::TearDown();
    }

    // Wins the bonus deal in 45 s (460 gold, 2 tickets) up to the result popup, still appearing.
    PopupGameResult* WinToTheResult() {
        Game::IsDoubleMission = true;
        mGoldBefore = Item::Get(eITEM_TYPE::gold);
        mTicketsBefore = Item::Get(eITEM_TYPE::ticket);
        LayOut(OneMoveFromTheWin());
        mGame->SetPlayTime(45);
        // The last card home; the show is skipped at once.
        mApp.Auto().TapAt(Card(Up('C', 13))->GetPos() + engine::Vec2{0, VISIBLE_STRIP});
        for (int i = 0; i < 200 && !mGame->IsStageClear(); ++i) mApp.Step();
        mApp.Step(120);
        mGame->ClickStageClear();
        return PopupGameResult::Instance;
    }
    PopupGameResult* WinAndShowResult() {
        PopupGameResult* result = WinToTheResult();
        for (int i = 0; i < 120 && result != nullptr && !result->IsReady(); ++i) mApp.Step();
        return result != nullptr && result->IsReady() ? result : nullptr;
    }
    static std::string BarText(eGOODS_TYPE _type) { return GoodsDisplayer::Instance()->GetText(_type); }
    void WaitForTheVideo() {
        for (int i = 0; i < 600 && AdsManager::Instance()->IsAttemptRunning(); ++i) mApp.Step();
        mApp.Step(2);
    }
    INT GoldGained() const { return Item::Get(eITEM_TYPE::gold) - mGoldBefore; }
    INT TicketsGained() const { return Item::Get(eITEM_TYPE::ticket) - mTicketsBefore; }
};

TEST_F(ResultPopup, TheCurrencyBarStandsAboveThePopupAndCountsFromBeforeTheWinUpToTheGoodsHeld) {
    PopupGameResult* result = WinToTheResult();
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(GoodsDisplayer::Exists());
    EXPECT_GT(GoodsDisplayer::Instance()->CanvasOrder(), result->GetCanvas()->SortingOrder().value_or(0));
    EXPECT_EQ(BarText(eGOODS_TYPE::gold), Util::BigIntegerToString(mGoldBefore.ToBig(), 1000));
    EXPECT_EQ(BarText(eGOODS_TYPE::ticket), mTicketsBefore.ToString());

    for (int i = 0; i < 120 && !result->IsCounting(); ++i) mApp.Step();
    ASSERT_TRUE(result->IsCounting()) << "the count starts once the popup stands";
    mApp.Step(PopupGameResult::COUNT_UP_FRAMES / 2);
    const int halfway = std::stoi(BarText(eGOODS_TYPE::gold));
    EXPECT_GT(halfway, mGoldBefore.ToInt());
    EXPECT_LT(halfway, Item::Get(eITEM_TYPE::gold).ToInt());
    mApp.Step(PopupGameResult::COUNT_UP_FRAMES);
    EXPECT_FALSE(result->IsCounting());
    EXPECT_EQ(BarText(eGOODS_TYPE::gold), Item::Get(eITEM_TYPE::gold).ToString());
    EXPECT_EQ(BarText(eGOODS_TYPE::ticket), Item::Get(eITEM_TYPE::ticket).ToString());
    EXPECT_EQ(GoldGained(), INT(460)) << "the count shows; it does not pay";
}

TEST_F(ResultPopup, AWatchedVideoPaysTheRewardOnceMoreSavesItAndOpensTheDoubledReward) {
    PopupGameResult* result = WinAndShowResult();
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(GoldGained(), INT(460));
    result->ClickDoubleReward();
    result->ClickDoubleReward();  // a second tap while the video runs
    WaitForTheVideo();
    EXPECT_EQ(mAds->shows, 1);
    EXPECT_EQ(GoldGained(), INT(920));
    EXPECT_EQ(TicketsGained(), INT(4));
    EXPECT_TRUE(result->IsDoubled());

    auto* doubled = dynamic_cast<PopupDoubleReward*>(Popup::Find("PopupDoubleReward"));
    ASSERT_NE(doubled, nullptr);
    EXPECT_TRUE(doubled->IsActiveSelf());
    EXPECT_TRUE(doubled->IsResultShown());
    EXPECT_EQ(doubled->ResultTexts(), (std::array<std::string, 2>{"4", "920"}));
    EXPECT_GT(GoodsDisplayer::Instance()->CanvasOrder(), doubled->GetCanvas()->SortingOrder().value_or(0))
        << "the new totals stay in sight";
    EXPECT_EQ(BarText(eGOODS_TYPE::gold), Item::Get(eITEM_TYPE::gold).ToString());

    // No second doubling from the popup under it.
    result->ClickDoubleReward();
    WaitForTheVideo();
    EXPECT_EQ(mAds->shows, 1);
    EXPECT_EQ(GoldGained(), INT(920));

    // What a fresh read of the store finds.
    const INT held = Item::Get(eITEM_TYPE::gold);
    Item::Unload();
    EXPECT_EQ(Item::Get(eITEM_TYPE::gold), held);

    // Its OK leaves for the town at once, through the result popup's own close.
    scenes::Register(mApp.Engine().Scenes());
    for (int i = 0; i < 60 && !doubled->IsReady(); ++i) mApp.Step();
    doubled->ClickBack();
    mApp.Step(3);
    EXPECT_EQ(mApp.Engine().Scenes().ActiveSceneName(), "Menu");
    EXPECT_EQ(GoldGained(), INT(920));
}

TEST_F(ResultPopup, AVideoThatFailsOrIsClosedEarlyPaysNothingAndTheOfferStands) {
    PopupGameResult* result = WinAndShowResult();
    ASSERT_NE(result, nullptr);
    const struct {
        FakeOutcome load;
        FakeAdProvider::Viewer viewer;
    } failures[] = {{FakeOutcome::fail, FakeAdProvider::Viewer::watches_to_end},
                    {FakeOutcome::succeed, FakeAdProvider::Viewer::closes_early},
                    {FakeOutcome::succeed, FakeAdProvider::Viewer::fails_to_show}};
    for (const auto& failure : failures) {
        mAds->SetLoadOutcome(failure.load);
        mAds->SetViewer(failure.viewer);
        result->ClickDoubleReward();
        WaitForTheVideo();
        EXPECT_EQ(GoldGained(), INT(460));
        EXPECT_EQ(TicketsGained(), INT(2));
        EXPECT_FALSE(result->IsDoubled());
        EXPECT_TRUE(Popup::Find("PopupDoubleReward") == nullptr);
        // A notice may say why; it goes before the next try.
        if (Popup* notice = Popup::Find("PopupOK")) notice->Hide(false);
        mApp.Step(2);
    }
    mAds->SetLoadOutcome(FakeOutcome::succeed);
    mAds->SetViewer(FakeAdProvider::Viewer::watches_to_end);
    result->ClickDoubleReward();
    WaitForTheVideo();
    EXPECT_EQ(GoldGained(), INT(920)) << "a later video still pays, once";
    EXPECT_EQ(TicketsGained(), INT(4));
}

}  // namespace
