// The town view: day and night, the live groups, where the view starts and the special townsfolk.
#include <gtest/gtest.h>

#include "TownFixture.h"
#include "engine/Random.h"
#include "engine/Texture.h"
#include "progress/Building.h"
#include "progress/Npc.h"
#include "progress/popups/BuildingInfo.h"
#include "screens/MenuBg.h"
#include "screens/StripScroll.h"
#include "screens/town/BuildingObj.h"
#include "screens/town/NpcObj.h"

TEST(MenuBg, DayFromSixToSevenInTheEvening) {
    const struct {
        int hour, scenery;
    } cases[] = {{0, 2}, {5, 2}, {6, 1}, {12, 1}, {18, 1}, {19, 2}, {23, 2}};
    for (const auto& c : cases) EXPECT_EQ(MenuBg::SceneryForHour(c.hour), c.scenery) << c.hour << ":00";
}

TEST(MenuBg, TheTownPicksItsSceneryByTheLocalClock) {
    const struct {
        const char* clock;
        int scenery;
    } cases[] = {{"2026-12-23T18:59:00", 1},
                 {"2026-12-23T19:00:00", 2},
                 {"2026-12-23T05:59:00", 2},
                 {"2026-12-23T06:00:00", 1}};
    for (const auto& c : cases) {
        auto app = town_test::OpenTown(c.clock);
        ASSERT_NE(MenuBg::Instance, nullptr);
        EXPECT_EQ(MenuBg::Instance->SceneryId(), c.scenery) << c.clock;
    }
}

// Each set of house pictures is a sheet of its own: the town holds the one it shows and lets the
// other go when the time of day changes.
TEST(MenuBg, TheTownHoldsOnlyTheHousePicturesOfItsTimeOfDay) {
    const auto housesShow = [](MenuBg* _town, const std::string& _suffix) {
        for (int id = 1; id <= MenuBg::HOUSE_CNT; ++id) {
            const auto sprite = _town->GetBuildingObj(id)->IMG()->GetSprite();
            if (sprite == nullptr || sprite->name != "house_" + std::to_string(id) + _suffix) return false;
        }
        return true;
    };
    auto app = town_test::OpenTown("2026-12-23T21:00:00");
    MenuBg* town = MenuBg::Instance;
    ASSERT_NE(town, nullptr);
    EXPECT_TRUE(housesShow(town, "_night"));
    std::weak_ptr<engine::SpriteAtlas> night = engine::SpriteStore::Atlas("Town/houses_night");
    ASSERT_FALSE(night.expired());

    town->Set(1);
    app->Step(2);
    EXPECT_TRUE(housesShow(town, ""));
    EXPECT_TRUE(night.expired()) << "the night houses stay decoded by day";
    std::weak_ptr<engine::SpriteAtlas> day = engine::SpriteStore::Atlas("Town/houses_day");
    town->Set(2);
    app->Step(2);
    EXPECT_TRUE(housesShow(town, "_night"));
    EXPECT_TRUE(day.expired()) << "the day houses stay decoded by night";
    // The building popup shows the picture of the set in use.
    EXPECT_EQ(BuildingInfo::PicturePath(3, BuildingInfo::NightPictures), "Town/houses_night#house_3_night");
    EXPECT_EQ(BuildingInfo::PicturePath(Building::DECO_START_ID, BuildingInfo::NightPictures),
              "Town/town#deco_" + std::to_string(Building::DECO_START_ID));
}

TEST(MenuBg, OnlyTheGroupsNearTheViewAreLive) {
    for (int g = 0; g < MenuBg::MAX_GROUP_CNT; ++g)
        EXPECT_EQ(MenuBg::IsGroupActive(g, -3000), g >= 1 && g <= 3) << g;
    for (int g = 0; g < MenuBg::MAX_GROUP_CNT; ++g) EXPECT_EQ(MenuBg::IsGroupActive(g, 0), g <= 1) << g;

    auto app = town_test::OpenTown("2026-12-23T10:00:00");
    MenuBg* town = MenuBg::Instance;
    ASSERT_NE(town, nullptr);
    EXPECT_FLOAT_EQ(town->GetX(), 0) << "a new player's town starts at its left end";
    town->SetContentPos(3360);  // puts the strip at 360 - 3360 = -3000
    EXPECT_FLOAT_EQ(town->GetX(), -3000);
    for (int g = 0; g < MenuBg::MAX_GROUP_CNT; ++g) {
        EXPECT_EQ(town->BuildingGroup(g)->IsActiveSelf(), g >= 1 && g <= 3) << g;
        EXPECT_EQ(town->DecoGroup(g)->IsActiveSelf(), g >= 1 && g <= 3) << g;
    }
    EXPECT_FLOAT_EQ(town->SkyBg()->Position().x - town->BackBg()->Position().x, (0.01f - 0.1f) * -3000);
    town->SetContentPos(40000);
    EXPECT_FLOAT_EQ(town->GetX(), -MenuBg::MAX_CONTENT_WIDTH) << "never further than the right end";
    // Every building stands in the group of its place along the strip.
    for (int id = 1; id <= 32; ++id) {
        auto* house = town->GetBuildingObj(id);
        ASSERT_NE(house, nullptr);
        EXPECT_EQ(house->Parent(), town->BuildingGroup(MenuBg::GroupOf(house->GetCenterX()))) << id;
        EXPECT_LT(house->GetLimitX(), MenuBg::MAX_CONTENT_WIDTH + 720) << id;
    }
}

TEST(MenuBg, TheFirstSpecialTownspersonPlacedIsTheMissionOwnerAndNeverHidden) {
    auto app = town_test::OpenTown("2026-12-23T10:00:00", [] {
        for (int id = 33; id <= 40; ++id) Npc::SetOpenStatus(id, Npc::OPEN_ARRIVED);
        Npc::StartMission(1);
        Npc::Save();
    });
    MenuBg* town = MenuBg::Instance;
    ASSERT_NE(town, nullptr);
    const int owner = Npc::GetOwnerMission(1);
    ASSERT_GE(owner, 33);
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        engine::Random::Shared().Seed(seed);
        for (auto* npc : town->Npcs()) npc->SetActive(true);
        town->PlaceSpecialNpcs(9);
        NpcObj* first = town->GetNpcObj(owner);
        EXPECT_TRUE(first->IsActiveSelf()) << "seed " << seed;
        const float lo = town->GetBuildingObj(8)->GetLimitX() + 30,
                    hi = town->GetBuildingObj(9)->GetSx() - 30;
        EXPECT_GE(first->GetPosX(), lo) << "seed " << seed;
        EXPECT_LE(first->GetPosX(), hi) << "seed " << seed;
    }
    // Left of house 1 there is room for one: every later guest is hidden.
    for (auto* npc : town->Npcs()) npc->SetActive(true);
    town->PlaceSpecialNpcs(1);
    int shown = 0;
    for (int id = 33; id <= 40; ++id) shown += town->GetNpcObj(id)->IsActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(town->GetNpcObj(owner)->IsActiveSelf());
}

TEST(MenuBg, TheTitleShowsOnlyOnTheFirstVisit) {
    MenuBg::IsShowTitle = true;
    auto app = town_test::OpenTown("2026-12-23T10:00:00");
    ASSERT_NE(MenuBg::Instance, nullptr);
    EXPECT_TRUE(MenuBg::Instance->Title()->IsActiveSelf());
    app->Step(140);
    EXPECT_FALSE(MenuBg::Instance->Title()->IsActiveSelf()) << "faded after two seconds";
    EXPECT_FALSE(MenuBg::IsShowTitle);
}

TEST(MenuBg, TheWheelScrollsTheStreetAndStopsAtItsEnds) {
    auto app = town_test::OpenTown("2026-12-23T10:00:00");
    MenuBg* town = MenuBg::Instance;
    ASSERT_NE(town, nullptr);
    // Over the street, away from the stage strip and the buttons.
    const std::string street = "Menu/Menu/Canvas/MenuBg/ScrollRect";
    ASSERT_EQ(app->Script("wheel " + street + " -2\nframes 40"), "");
    EXPECT_FLOAT_EQ(town->GetX(), -2 * StripScroll::DEFAULT_WHEEL_STEP) << "down: on along the street";
    ASSERT_EQ(app->Script("wheel " + street + " 5\nframes 40"), "");
    EXPECT_FLOAT_EQ(town->GetX(), 0) << "up: back, no further than the street's start";
    ASSERT_EQ(app->Script("wheel " + street + " 0 1.5\nframes 40"), "");
    EXPECT_FLOAT_EQ(town->GetX(), -1.5f * StripScroll::DEFAULT_WHEEL_STEP) << "a sideways turn to the right";
}
