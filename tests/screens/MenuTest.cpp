// The town screen: its labels, the collect-all rule and the hand-off of a stage to the table.
#include <gtest/gtest.h>

#include "TownFixture.h"
#include "data/Localize.h"
#include "data/TextId.h"
#include "engine/Clock.h"
#include "progress/Achievement.h"
#include "progress/Building.h"
#include "progress/Item.h"
#include "progress/popups/PopupCollectAll.h"
#include "save/User.h"
#include "screens/Menu.h"
#include "screens/StagePanel.h"
#include "table/Game.h"
#include "ui/Popup.h"
#include "ui/UITextFont.h"

TEST(Menu, WinRateAndStreakTexts) {
    EXPECT_EQ(Menu::WinRateText("Win rate", 0, 0), "Win rate : -");
    EXPECT_EQ(Menu::WinRateText("Win rate", 9, 7), "Win rate : 77%");
    EXPECT_EQ(Menu::WinRateText("Win rate", 3, 2), "Win rate : 66%");
    EXPECT_EQ(Menu::WinRateText("Win rate", 4, 4), "Win rate : 100%");
    const struct { int64_t stored, shown; } streaks[] = {{0, 0}, {1, 0}, {2, 1}, {3, 2}};
    for (const auto& s : streaks) EXPECT_EQ(Menu::ShownStreak(s.stored), s.shown) << s.stored;
}

TEST(Menu, TheLabelsReadTheProfileAndTheWinAchievement) {
    auto app = town_test::OpenTown("2026-12-23T10:00:00", [] {
        User::SetPlayCount(INT(9));
        User::SetWinStreak(INT(3));
        User::Save();
        Achievement::SetProgress(eACHIEVEMENT_TYPE::win, INT(7));
        Achievement::Save();
    });
    ASSERT_NE(Menu::Instance, nullptr);
    EXPECT_EQ(Menu::Instance->TextWinRate()->Text(), Localize::Get(TextId::STATS_WIN_RATE) + " : 77%");
    EXPECT_EQ(Menu::Instance->TextWinStreak()->Text(), Localize::Format(TextId::WIN_STREAK, 2));

    app.reset();
    auto fresh = town_test::OpenTown("2026-12-23T10:00:00");
    EXPECT_EQ(Menu::Instance->TextWinRate()->Text(), Localize::Get(TextId::STATS_WIN_RATE) + " : -");
}

TEST(Menu, CollectAllWithoutTheVideoCollectsNothing) {
    auto app = town_test::OpenTown("2026-12-23T10:00:00", [] {
        Building::SetStatus(1, eBUILDING_STATUS::build_complete);
        Building::StartCollect(1);
        Building::Save();
    });
    engine::Clock::Main().AdvanceLocal(3600);
    app->Step(130);  // the once-a-second check notices the gold on its next round
    ASSERT_NE(Menu::Instance, nullptr);
    EXPECT_FALSE(Menu::Instance->CollectAllLock()->IsActiveSelf()) << "gold waits in house 1";
    EXPECT_TRUE(Menu::Instance->CollectAllNew()->IsActiveSelf());
    const INT before = Item::Get(eITEM_TYPE::gold);
    Menu::Instance->ClickCollectAll();
    app->Step(30);
    auto* popup = Popup::Find("PopupCollectAll");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(static_cast<PopupCollectAll*>(popup)->Counter()->Text(), "20 x2");
    popup->ClickBack();
    app->Step(30);
    EXPECT_FALSE(Popup::IsShowing());
    EXPECT_EQ(Item::Get(eITEM_TYPE::gold), before);
    EXPECT_EQ(Building::GetStatus(1), eBUILDING_STATUS::gathering_complete);

    // A watched video closes the popup and then collects twice the gold.
    Menu::Instance->ClickCollectAll();
    app->Step(30);
    static_cast<PopupCollectAll*>(Popup::Find("PopupCollectAll"))->OnVideoWatched();
    app->Step(30);
    EXPECT_EQ(Item::Get(eITEM_TYPE::gold), before + INT(40));
    EXPECT_NE(Popup::Find("PopupCollect"), nullptr);
}

TEST(Menu, TheCentredStageStartsTheTableWithThatStage) {
    auto app = town_test::OpenTown("2026-12-23T10:00:00", [] {
        User::SetStage(4);
        User::Save();
    });
    Game::Stage = 0;
    EXPECT_EQ(app->Tap("Menu/Menu/Canvas/StagePanel/Scroll/Content/StageItem7/Button"), "")
        << "stage 5, locked and off centre, takes no touch";
    EXPECT_EQ(Game::Stage, 0);
    EXPECT_EQ(app->Tap("Menu/Menu/Canvas/StagePanel/Scroll/Content/StageItem6/Button"), "");
    app->Step(2);
    EXPECT_EQ(Game::Stage, 4);
    EXPECT_FALSE(Game::IsDoubleMission);
    EXPECT_EQ(app->Engine().Scenes().ActiveSceneName(), "Game");
}
