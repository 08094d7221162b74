// The town's pictures in memory: the sheets of houses decode only for houses that stand, and the
// pictures other screens show too are a sheet of their own.
#include <gtest/gtest.h>

#include "TownFixture.h"
#include "engine/Drawables.h"
#include "engine/Texture.h"
#include "progress/Building.h"
#include "screens/MenuBg.h"
#include "screens/town/BuildingObj.h"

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
        EXPECT_EQ(houses->SheetsLoaded(), 1u) << "the sheet of the first twenty houses";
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
