// The town's pictures in memory: the sheets of houses decode only for houses that stand near the
// view, and the pictures other screens show too are a sheet of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "TownFixture.h"
#include "engine/Drawables.h"
#include "engine/Texture.h"
#include "progress/Building.h"
#include "screens/MenuBg.h"
#include "screens/town/BuildingObj.h"
#include "screens/town/NpcObj.h"

TEST(TownArt, HouseSheetsAreDecodedOnlyForHousesThatStand) {
    {
        auto app = town_test::OpenTown("2026-12-23T10:00:00");
        ASSERT_NE(MenuBg::Instance, nullptr);
        const auto houses = engine::SpriteStore::Atlas("Town/houses_day");
        ASSERT_NE(houses, nullptr);
        EXPECT_EQ(houses->SheetsLoaded(), 0u) << "no house stands yet";
        // The rest of the town is decoded, ahead of its first frame.
        const auto town = engine::SpriteStore::Atlas("Town/town");
        ASSERT_NE(town, nullptr);
        EXPECT_EQ(town->SheetsLoaded(), 2u);
    }
    {
        auto app = town_test::OpenTown("2026-12-23T10:00:00",
                                       [] { Building::SetStatus(1, eBUILDING_STATUS::ready); });
        ASSERT_NE(MenuBg::Instance, nullptr);
        const auto houses = engine::SpriteStore::Atlas("Town/houses_day");
        ASSERT_NE(houses, nullptr);
        EXPECT_EQ(houses->SheetsLoaded(), 1u) << "the sheet of the first houses";
        const auto picture = MenuBg::Instance->GetBuildingObj(1)->IMG()->GetSprite();
        ASSERT_NE(picture, nullptr);
        EXPECT_NE(picture->texture, nullptr);
        EXPECT_EQ(picture->texture, houses->Get("house_2")->texture);
        EXPECT_EQ(houses->Get("house_32")->texture, nullptr);
    }
}

TEST(TownArt, TheCurrencyTheTownsfolkAndTheRewardsShareASmallSheet) {
    auto app = town_test::OpenTown("2026-12-23T10:00:00");
    const auto town = engine::SpriteStore::Atlas("Town/town");
    ASSERT_NE(town, nullptr);
    const auto sheetOf = [&](const std::string& _name) {
        const auto sprite = town->Get(_name);
        return sprite ? sprite->Texture().get() : nullptr;
    };
    const auto* shared = sheetOf("goods_1");
    ASSERT_NE(shared, nullptr);
    for (const char* name :
         {"goods_2", "goods_3", "chest_1", "chest_3", "npc_1", "npc_40", "rays", "collect", "sparkle"}) {
        EXPECT_EQ(sheetOf(name), shared) << name;
    }
    EXPECT_NE(sheetOf("deco_101"), shared);
    EXPECT_LE(static_cast<int64_t>(shared->Width()) * shared->Height() * 4, 6'000'000) << "a small sheet";
}

// Every house built: the town opens at the newest and keeps decoded only the sheets of houses near
// the view. Scrolled along the whole street, each house in sight has its sheet decoded or being
// read ahead, and the sheets far behind are let go.
TEST(TownArt, AFullyBuiltTownDecodesTheHousesNearTheView) {
    auto app = town_test::OpenTown("2026-12-23T10:00:00", [] {
        for (const int id : Building::GetIds()) {
            if (id <= Building::LAST_HOUSE_ID)
                Building::StartCollect(id);
            else
                Building::SetStatus(id, eBUILDING_STATUS::ready);
        }
        Building::Save();
    });
    MenuBg* town = MenuBg::Instance;
    ASSERT_NE(town, nullptr);
    const auto houses = engine::SpriteStore::Atlas("Town/houses_day");
    ASSERT_NE(houses, nullptr);
    ASSERT_GE(houses->SheetCount(), 4u);
    const auto sheetOf = [&](int _id) {
        return houses->SheetOf(town->GetBuildingObj(_id)->IMG()->GetSprite()->index);
    };
    EXPECT_TRUE(houses->SheetLoaded(sheetOf(MenuBg::HOUSE_CNT))) << "it opens at the newest house";
    EXPECT_FALSE(houses->SheetLoaded(sheetOf(1)));
    EXPECT_LE(houses->SheetsLoaded(), 3u);

    constexpr float VIEW = 720, STEP = 45;
    size_t most = 0;
    const float from = town->GetBuildingObj(MenuBg::HOUSE_CNT)->GetCenterX();
    const float to = town->GetBuildingObj(1)->GetCenterX();
    for (float cx = from; cx >= to; cx -= STEP) {
        town->SetContentPos(cx);
        // What this frame will show was asked for while the view was a step away.
        const float center = VIEW / 2 - town->GetX();
        for (int id = 1; id <= MenuBg::HOUSE_CNT; ++id) {
            const BuildingObj* house = town->GetBuildingObj(id);
            if (MenuBg::GapToView(house->GetSx(), house->GetLimitX(), center, VIEW) > 0) continue;
            const size_t sheet = sheetOf(id);
            EXPECT_TRUE(houses->SheetLoaded(sheet) || houses->DecodePending(sheet))
                << "house " << id << " at " << cx;
        }
        app->Step();
        most = std::max(most, houses->SheetsLoaded());
    }
    EXPECT_TRUE(houses->SheetLoaded(sheetOf(1)));
    EXPECT_FALSE(houses->SheetLoaded(sheetOf(MenuBg::HOUSE_CNT))) << "let go far behind";
    EXPECT_LE(most, 4u) << "of " << houses->SheetCount();
}

// A house being built shows its building site, but its sheet is read ahead: the picture is there
// the moment the house is done.
TEST(TownArt, AHouseBeingBuiltHasItsSheetReadAhead) {
    auto app = town_test::OpenTown("2026-12-23T10:00:00", [] {
        Building::SetStatus(1, eBUILDING_STATUS::ready);
        Building::StartBuild(5);
        Building::Save();
    });
    ASSERT_NE(MenuBg::Instance, nullptr);
    const BuildingObj* house = MenuBg::Instance->GetBuildingObj(5);
    ASSERT_EQ(house->ShownGroup(), BuildingObj::GROUP_BUILD);
    EXPECT_FALSE(house->IMG()->IsActiveSelf());
    const auto houses = engine::SpriteStore::Atlas("Town/houses_day");
    ASSERT_NE(houses, nullptr);
    const size_t sheet = houses->SheetOf(house->IMG()->GetSprite()->index);
    ASSERT_NE(sheet, houses->SheetOf(0)) << "not the sheet of the house that stands";
    EXPECT_TRUE(houses->SheetLoaded(sheet) || houses->DecodePending(sheet));
}

// The sheets are sorted out again only when the view or the houses change, not every frame. With
// the view standing still, a house that starts being built has its sheet read ahead; with the
// houses standing still, a view moved once has the sheet of a house it nears read and uploaded,
// though the house is not in sight yet and nothing draws it.
TEST(TownArt, HouseSheetsFollowChangesOfTheHousesAndOfTheView) {
    auto app = town_test::OpenTown("2026-12-23T10:00:00", [] {
        Building::SetStatus(1, eBUILDING_STATUS::ready);
        Building::SetStatus(13, eBUILDING_STATUS::ready);
        Building::Save();
    });
    MenuBg* town = MenuBg::Instance;
    ASSERT_NE(town, nullptr);
    const auto houses = engine::SpriteStore::Atlas("Town/houses_day");
    ASSERT_NE(houses, nullptr);
    const auto sheetOf = [&](int _id) {
        return houses->SheetOf(town->GetBuildingObj(_id)->IMG()->GetSprite()->index);
    };
    const auto readOrReading = [&](int _id) {
        return houses->SheetLoaded(sheetOf(_id)) || houses->DecodePending(sheetOf(_id));
    };
    // Houses 1-4 share a sheet, 5-8 the next, and so on.
    ASSERT_EQ(sheetOf(4), sheetOf(1));
    ASSERT_NE(sheetOf(5), sheetOf(1));

    town->SetContentPos(town->GetBuildingObj(4)->GetLimitX());
    app->Step(180);  // the town's title shows for its first two seconds
    EXPECT_FALSE(readOrReading(5)) << "nothing of it stands";
    EXPECT_FALSE(readOrReading(13)) << "far behind the view";
    Building::StartBuild(5);
    town->RefreshBuildings();
    app->Step();
    EXPECT_TRUE(readOrReading(5)) << "a house near the still view started being built";
    // From here on nothing else changes the tree: no house is being built (its countdown is
    // refreshed every second) and the townsfolk, who speak now and then, are sent away.
    Building::SetStatus(5, eBUILDING_STATUS::for_sale);
    town->RefreshBuildings();
    for (NpcObj* npc : town->Npcs()) {
        npc->SetActive(false);
        npc->CancelAllCalls();
    }

    // The view's right edge stops short of house 13, too far from it, then near it (one short move:
    // the same groups of the street stay shown).
    const BuildingObj* house = town->GetBuildingObj(13);
    town->SetContentPos(house->GetSx() - MenuBg::HOUSE_DECODE_AHEAD - 50 - 360);
    app->Step(30);
    EXPECT_FALSE(readOrReading(13));
    town->SetContentPos(house->GetSx() - 100 - 360);
    for (int i = 0; i < 500 && !houses->SheetLoaded(sheetOf(13)); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        app->Step();
    }
    EXPECT_TRUE(houses->SheetLoaded(sheetOf(13))) << "uploaded once read, the view standing still meanwhile";
    EXPECT_GT(MenuBg::GapToView(house->GetSx(), house->GetLimitX(), 360 - town->GetX(), 720), 0);
}
