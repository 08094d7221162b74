// The special townsperson's bonus deal: offered when its wait is over, taken to the table doubled.
#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "progress/Npc.h"
#include "screens/MenuBg.h"
#include "screens/TownFixture.h"
#include "screens/town/NpcObj.h"
#include "table/Game.h"
#include "ui/Popup.h"

TEST(NpcMission, TheSpecialTownspersonOffersTheBonusDealAndYesDealsItDoubled) {
    Game::IsDoubleMission = false;
    auto app = town_test::OpenTown("2026-12-23T10:00:00", [] {
        for (int id = 33; id <= 40; ++id) Npc::SetOpenStatus(id, Npc::OPEN_ARRIVED);
        Npc::StartMission(1);
        Npc::Save();
    });
    ASSERT_NE(MenuBg::Instance, nullptr);
    const int owner = Npc::GetOwnerMission(1);
    NpcObj* guest = MenuBg::Instance->GetNpcObj(owner);
    ASSERT_NE(guest, nullptr);

    guest->Click();  // still waiting: nothing is offered
    app->Step(5);
    EXPECT_TRUE(Popup::Find("PopupDoubleMission") == nullptr ||
                !Popup::Find("PopupDoubleMission")->IsActiveSelf());

    engine::Clock::Main().AdvanceLocal(Npc::ARR_MISSION_COOLTIME_SEC[1] + 1);
    app->Step(70);
    guest->Click();
    app->Step(10);
    Popup* offer = Popup::Find("PopupDoubleMission");
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(offer->IsActiveSelf());
    EXPECT_EQ(Npc::GetMissionStatus(1), 1);
    offer->ClickNext();
    app->Step(20);
    EXPECT_TRUE(Game::IsDoubleMission);
    EXPECT_EQ(app->Engine().Scenes().ActiveSceneName(), "Game");
    Game::IsDoubleMission = false;
}
