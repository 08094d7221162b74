// Quest and achievement rewards taken in the mission popup, the markers going off when nothing else
// waits, and a reward chest opened by the town on its stage and doubled by a video.
#include "popups/PopupFlow.h"
#include "progress/Achievement.h"
#include "progress/Item.h"
#include "progress/Quest.h"
#include "progress/popups/PopupDoubleReward.h"
#include "progress/popups/PopupMission.h"
#include "progress/popups/PopupStageReward.h"
#include "progress/popups/ScrollItemQuest.h"
#include "save/User.h"
#include "screens/Menu.h"
#include "ui/UIButton.h"

namespace popups_test {
namespace {

// Drives quests, achievements and stage chests through the town's own buttons and compares three
// things after each step: the popup's rows, the saved progress and the items held. Progress is
// added directly through Quest, Achievement or User, since no card game is played here. The
// mission popup is then opened from the town, while the chest opens by itself when the town comes
// up on the right stage. This path leads to the marker on the town's Mission button.
constexpr const char* MISSION_MARK = "Menu/Menu/Canvas/Buttons/Mission/New";

class MissionFlow : public PopupFlow {
protected:
    PopupMission* Open() {
        // A tap returns an empty string on success and otherwise the reason, which the expectation
        // then prints.
        const std::string tap = TapTown("Mission");
        EXPECT_EQ(tap, "");
        if (!tap.empty()) return nullptr;
        PopupMission* popup = WaitFor<PopupMission>("PopupMission");
        Step(2);
        return popup;
    }
    bool TownMarkOn() {
        // Lets a little over a second of frames pass so that the marker can follow a change in
        // progress before it is read.
        Step(65);
        const engine::Node* mark = App().Find(MISSION_MARK);
        return mark != nullptr && mark->IsActiveSelf();
    }
};

TEST_F(MissionFlow, AQuestRewardTakenTurnsItsRowDoneAndTheMarkersOff) {
    Launch("2026-06-01T09:00:00");
    DismissDailyBonus();
    // Adds exactly the goal of quest 0, so the first row is ready while the second is still
    // running.
    Quest::AddProgress(eQUEST_TYPE::win, Quest::GetGoal(0));
    Quest::Save();
    EXPECT_TRUE(TownMarkOn());
    PopupMission* mission = Open();
    ASSERT_NE(mission, nullptr);
    EXPECT_TRUE(mission->IsNewIconShown(0));
    EXPECT_FALSE(mission->IsNewIconShown(1));
    EXPECT_FALSE(mission->ResetTimeText().empty());
    auto rows = mission->Rows(0);
    ASSERT_EQ(rows.size(), 4u);
    ScrollItemQuest* win = rows[0];
    EXPECT_EQ(win->ButtonStatus(), ScrollItemQuest::STATUS_REWARD);
    EXPECT_EQ(rows[1]->ButtonStatus(), ScrollItemQuest::STATUS_RUNNING);

    eITEM_TYPE type = eITEM_TYPE::none;
    int32_t count = 0;
    Quest::GetRewardInfo(0, type, count);
    // Read before the claim, so the same value serves to check both the single payment and the
    // second click that pays nothing.
    const INT held = Item::Get(type);
    // A running row's button does nothing.
    App().Tap(PathOf(rows[1]) + "/Body/Running/Button");
    ASSERT_EQ(App().Tap(PathOf(win->ClaimButton())), "");
    Step();
    EXPECT_EQ(Item::Get(type), held + INT(count));
    EXPECT_EQ(win->ButtonStatus(), ScrollItemQuest::STATUS_DONE);
    EXPECT_EQ(win->ProgressText(), "");
    EXPECT_FALSE(win->IsCounterShown());
    // The stored status is checked as well as the row, since the row only shows it.
    EXPECT_EQ(Quest::Get(0).status, 2);
    EXPECT_FALSE(mission->IsNewIconShown(0)) << "no other quest waits";
    // Taking it again pays nothing.
    win->Click();
    EXPECT_EQ(Item::Get(type), held + INT(count));

    mission->ClickBack();
    ASSERT_TRUE(WaitGone("PopupMission"));
    EXPECT_FALSE(TownMarkOn());
}

TEST_F(MissionFlow, AnAchievementWhoseNextTierIsReachedStaysReadyUntilTakenTwice) {
    Launch("2026-06-02T09:00:00");
    DismissDailyBonus();
    const int64_t second = Achievement::GetBook(2).goal;
    // One win beyond the second tier's goal makes two tiers claimable at once. With a second goal
    // of 10, the progress would be 11: two claims succeed, and the row then runs at 11 towards the
    // third goal.
    Achievement::AddProgress(eACHIEVEMENT_TYPE::win, INT(second + 1));
    Achievement::Save();
    PopupMission* mission = Open();
    ASSERT_NE(mission, nullptr);
    ASSERT_EQ(TapIn("PopupMission", "Tabs/Tab1"), "");
    Step(3);
    EXPECT_TRUE(mission->IsNewIconShown(1));
    auto rows = mission->Rows(1);
    ASSERT_EQ(rows.size(), 5u);
    ScrollItemQuest* win = rows[0];
    ASSERT_EQ(win->ButtonStatus(), ScrollItemQuest::STATUS_REWARD);
    const std::string first = win->NameText();
    // Taken before the first claim, because the final check expects the rewards of tiers 1 and 2
    // together.
    const INT rubies = Item::Get(eITEM_TYPE::ruby);

    ASSERT_EQ(App().Tap(PathOf(win->ClaimButton())), "");
    Step();
    EXPECT_NE(win->NameText(), first) << "the row shows the next tier";
    // Claiming tier 1 must not clear the ready state or the tab's marker, as tier 2 is already
    // reached.
    EXPECT_EQ(win->ButtonStatus(), ScrollItemQuest::STATUS_REWARD);
    EXPECT_TRUE(mission->IsNewIconShown(1));
    ASSERT_EQ(App().Tap(PathOf(win->ClaimButton())), "");
    Step();
    EXPECT_EQ(win->ButtonStatus(), ScrollItemQuest::STATUS_RUNNING);
    EXPECT_EQ(win->ProgressText(),
              std::to_string(second + 1) + "/" + std::to_string(Achievement::GetBook(3).goal));
    EXPECT_FALSE(mission->IsNewIconShown(1));
    EXPECT_EQ(Item::Get(eITEM_TYPE::ruby),
              rubies + INT(Achievement::GetBook(1).reward_cnt + Achievement::GetBook(2).reward_cnt));
    // The rich line counts in short big-number text.
    EXPECT_NE(rows[4]->ProgressText().find('K'), std::string::npos) << rows[4]->ProgressText();
}

TEST_F(MissionFlow, AChestOpensOnItsStageAndAVideoDoublesIt) {
    // The first day places the chests; a later visit on the first chest's stage opens it.
    Launch("2026-06-03T09:00:00");
    DismissDailyBonus();
    const int64_t stage = User::GetRewardStage(1);
    ASSERT_GT(stage, User::Stage());
    // The stage has to be saved, because Relaunch destroys this app and the next one reads the
    // data folder. Only a minute passes, so it is still the same day and no daily bonus comes up
    // in front of the chest.
    User::SetStage(stage);
    User::Save();
    Relaunch(60);
    auto* chest = WaitFor<PopupStageReward>("PopupStageReward");
    ASSERT_NE(chest, nullptr) << "the town opens the chest of the stage reached";
    EXPECT_EQ(chest->Order(), 1);
    EXPECT_TRUE(User::IsStageReward(1));
    const eITEM_TYPE type = chest->ItemType();
    const int64_t count = chest->ItemCount();
    ASSERT_GT(count, 0);
    // Read once the chest is up, so the video is expected to add one more count to it, not two.
    const INT after = Item::Get(type);

    // Nothing closes it while it opens, and the back key never does.
    EXPECT_TRUE(chest->IsProcessing);
    // The tap itself lands and returns an empty string; what is checked is that the chest stays up
    // while IsProcessing holds.
    ASSERT_EQ(TapIn("PopupStageReward", "Claim"), "");
    App().Back();
    Step(2);
    EXPECT_TRUE(chest->IsActiveSelf());
    ASSERT_TRUE(StepUntil([&] { return !chest->IsProcessing; }, 300));
    EXPECT_FLOAT_EQ(chest->ResultAlpha(), 1.f);
    App().Back();
    Step(10);
    EXPECT_TRUE(chest->IsActiveSelf());

    ASSERT_EQ(TapIn("PopupStageReward", "Double"), "");
    ASSERT_TRUE(WatchVideo());
    auto* doubled = WaitFor<PopupDoubleReward>("PopupDoubleReward");
    ASSERT_NE(doubled, nullptr);
    // The popup shows the doubled total while the held amount rises by a single count: for a count
    // of 3 it reads x6 and the item goes up by 3.
    EXPECT_EQ(doubled->SingleText(), "x" + std::to_string(2 * count));
    EXPECT_EQ(Item::Get(type), after + INT(count));
    ASSERT_EQ(TapIn("PopupDoubleReward", "OK"), "");
    EXPECT_TRUE(WaitGone("PopupDoubleReward"));
    EXPECT_TRUE(WaitGone("PopupStageReward", 5));
    EXPECT_FALSE(Menu::Instance->IsStageReward);

    // The chest is taken: coming back does not open it again.
    Relaunch(60);
    // Something that must not appear cannot be waited for, so the town gets sixty frames to open
    // the chest.
    Step(60);
    EXPECT_EQ(Popup::Find("PopupStageReward"), nullptr);
}

}  // namespace
}  // namespace popups_test
