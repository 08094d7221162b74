// A player's evening in the town, by taps: buy house 1, finish it at once, watch it unveiled,
// wait out its cycle and collect its gold.
#include <gtest/gtest.h>

#include "TownFixture.h"
#include "engine/Clock.h"
#include "progress/Building.h"
#include "progress/Item.h"
#include "progress/popups/GoodsDisplayer.h"
#include "screens/Menu.h"
#include "screens/town/BuildingObj.h"
#include "ui/Popup.h"

namespace {
const std::string HOUSE1 = "Menu/Menu/Canvas/MenuBg/ScrollRect/Left/Content/BuildingGroup0/House1";
const std::string POPUP = "Menu/PopupBuildingInfo/Canvas/Panel/";
}  // namespace

TEST(TownFlow, BuyFinishUnveilAndCollectHouseOne) {
    auto app = town_test::OpenTown("2026-12-23T10:00:00", [] {
        Item::AddCount(eITEM_TYPE::gold, 210, false);
        Item::AddCount(eITEM_TYPE::ticket, 1, false);
        Item::Save();
    });
    app->Step(150);  // past the title
    BuildingObj* house = MenuBg::Instance->GetBuildingObj(1);
    ASSERT_EQ(house->ShownGroup(), BuildingObj::GROUP_FOR_SALE);
    EXPECT_EQ(GoodsDisplayer::Instance()->GetText(eGOODS_TYPE::gold), "210");

    ASSERT_EQ(app->Tap(HOUSE1 + "/Button"), "");
    app->Step(30);
    ASSERT_EQ(app->Tap(POPUP + "Buy"), "");
    app->Step(40);
    EXPECT_FALSE(Popup::IsShowing());
    EXPECT_EQ(Building::GetStatus(1), eBUILDING_STATUS::build);
    EXPECT_EQ(house->ShownGroup(), BuildingObj::GROUP_BUILD);
    EXPECT_EQ(GoodsDisplayer::Instance()->GetText(eGOODS_TYPE::gold), "10");
    EXPECT_EQ(GoodsDisplayer::Instance()->GetText(eGOODS_TYPE::ticket), "0");

    // The first house is finished at once for nothing.
    ASSERT_EQ(app->Tap(HOUSE1 + "/Button"), "");
    app->Step(30);
    ASSERT_EQ(app->Tap(POPUP + "Finish"), "");
    app->Step(20);
    EXPECT_TRUE(house->IsProcessBuildComplete()) << "closing the popup unveils the house";
    EXPECT_TRUE(Menu::Instance->InputLocked());
    app->Step(120);
    EXPECT_FALSE(house->IsProcessBuildComplete());
    EXPECT_FALSE(Menu::Instance->InputLocked());
    EXPECT_TRUE(house->IMG()->IsActiveSelf());
    EXPECT_EQ(house->ShownGroup(), BuildingObj::GROUP_STANDING);
    EXPECT_EQ(Building::GetStatus(1), eBUILDING_STATUS::gathering);

    // One cycle later the gold waits over the roof and the collect-all button lights up.
    engine::Clock::Main().AdvanceLocal(Building::GetCollectTime(1));
    app->Step(130);
    EXPECT_EQ(house->ShownGroup(), BuildingObj::GROUP_COLLECT);
    EXPECT_TRUE(Menu::Instance->CollectAllNew()->IsActiveSelf());
    ASSERT_EQ(app->Tap(HOUSE1 + "/Button"), "");
    app->Step(2);
    EXPECT_EQ(GoodsDisplayer::Instance()->GetText(eGOODS_TYPE::gold),
              std::to_string(10 + Building::GetCollectGold(1)));
    EXPECT_EQ(Building::GetStatus(1), eBUILDING_STATUS::gathering);
    EXPECT_NE(house->Find("CoinBurst"), nullptr) << "coins jump out of the house";
    app->Step(140);
    EXPECT_EQ(house->Find("CoinBurst"), nullptr) << "and are gone after two seconds";
    EXPECT_EQ(house->ShownGroup(), BuildingObj::GROUP_STANDING);
}
