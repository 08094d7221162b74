// The town as a player sees it: a street with houses in every state, drawn by day and by night.
// Set CARDHAVEN_TOWN_SHOTS to a folder to keep the pictures.
#include <gtest/gtest.h>

#include <cstdlib>

#include "TownFixture.h"
#include "engine/Texture.h"
#include "progress/popups/PopupNpcScript.h"
#include "screens/town/BuildingObj.h"

namespace {

// Houses 1-6 and their decorations stand, house 2 has gold waiting, 7 is being built, 8 is
// finished and wrapped, 9 is for sale.
void BuildStreet() {
    for (int id = 1; id <= 6; ++id) {
        Building::SetStatus(id, eBUILDING_STATUS::build_complete);
        Building::StartCollect(id);
        Building::SetStatus(100 + id, eBUILDING_STATUS::ready);
        if (id > 1) Npc::SetOpenStatus(id, Npc::OPEN_ARRIVED);
    }
    Building::SetStatus(2, eBUILDING_STATUS::gathering_complete);
    Building::StartBuild(7);
    Building::SetStatus(107, eBUILDING_STATUS::ready);
    Building::SetStatus(8, eBUILDING_STATUS::build_complete);
    Building::SetStatus(9, eBUILDING_STATUS::for_sale);
    Building::Save();
    Npc::Save();
}

struct Shot {
    engine::Image image;
    float scale;  // render pixels per town unit
};

Shot Draw(testing_support::TestApp& _app, const std::string& _name) {
    std::string error;
    const char* folder = std::getenv("CARDHAVEN_TOWN_SHOTS");
    const std::filesystem::path file =
        (folder != nullptr ? std::filesystem::path(folder) : _app.DataDir()) / (_name + ".png");
    EXPECT_TRUE(_app.Engine().Screenshot(file, error)) << error;
    auto image = engine::Image::LoadPng(file.string());
    EXPECT_TRUE(image.has_value());
    return {image.value_or(engine::Image{}), image ? image->width / 720.f : 1.f};
}

// The colour at a point of the town screen (its units, origin at the centre, y up).
uint32_t At(const Shot& _shot, float _x, float _y) {
    const int px = static_cast<int>(_shot.image.width / 2 + _x * _shot.scale);
    const int py = static_cast<int>(_shot.image.height / 2 - _y * _shot.scale);
    return _shot.image.At(px, py);
}

int Brightness(uint32_t _rgba) {
    return static_cast<int>((_rgba & 0xFF) + ((_rgba >> 8) & 0xFF) + ((_rgba >> 16) & 0xFF));
}

}  // namespace

TEST(TownPicture, AStreetInEveryStateByDayAndByNight) {
    for (const char* clock : {"2026-12-23T10:00:00", "2026-12-23T21:00:00"}) {
        const bool night = std::string(clock).find("T21") != std::string::npos;
        testing_support::TestAppOptions options{
            .offscreen = true, .startGame = true, .dataDir = {}, .clock = clock};
        town_test::ForgetModules();
        testing_support::TestApp app(options);
        app.Step(2);
        User::CheckResetTime();
        User::SetIsNewDaily(false);
        User::Save();
        TutorialAutomation::CompleteAll();  // the tutorial has its own pictures
        BuildStreet();
        app.Step(200);
        ASSERT_NE(MenuBg::Instance, nullptr);
        MenuBg* town = MenuBg::Instance;
        town->SetContentPos(town->GetBuildingObj(5)->GetSx());
        app.Step(90);
        EXPECT_EQ(town->GetBuildingObj(2)->ShownGroup(), BuildingObj::GROUP_COLLECT);
        EXPECT_EQ(town->GetBuildingObj(7)->ShownGroup(), BuildingObj::GROUP_BUILD);
        EXPECT_EQ(town->GetBuildingObj(8)->ShownGroup(), BuildingObj::GROUP_BUILD_COMPLETE);
        EXPECT_EQ(town->GetBuildingObj(9)->ShownGroup(), BuildingObj::GROUP_FOR_SALE);
        const std::string tod = night ? "night" : "day";
        town->SetContentPos(town->GetBuildingObj(2)->GetCenterX() + 120);
        app.Step(2);
        Draw(app, "town_" + tod + "_gold");
        town->SetContentPos(town->GetBuildingObj(8)->GetSx());
        app.Step(2);
        Draw(app, "town_" + tod + "_building");
        town->SetContentPos(town->GetBuildingObj(5)->GetSx());
        app.Step(2);
        const Shot shot = Draw(app, "town_" + tod);
        ASSERT_GT(shot.image.width, 0);
        // The sky high up is light blue by day and dark by night; the street is drawn, not empty.
        const uint32_t sky = At(shot, 0, 420);
        if (night)
            EXPECT_LT(Brightness(sky), 300) << std::hex << sky;
        else
            EXPECT_GT(Brightness(sky), 450) << std::hex << sky;
        const uint32_t ground = At(shot, 0, MenuBg::GROUND_Y - 20);
        EXPECT_GT((ground >> 8) & 0xFF, ground & 0xFF) << "grass is green: " << std::hex << ground;
    }
}

TEST(TownPicture, ANewcomersWordsOverTheUnveiledHouseAtNight) {
    town_test::ForgetModules();
    testing_support::TestApp app(
        {.offscreen = true, .startGame = true, .dataDir = {}, .clock = "2026-12-23T21:00:00"});
    app.Step(2);
    User::CheckResetTime();
    User::SetIsNewDaily(false);
    User::Save();
    TutorialAutomation::CompleteAll();
    Building::SetStatus(1, eBUILDING_STATUS::build_complete);
    Building::StartCollect(1);
    Building::SetStatus(101, eBUILDING_STATUS::ready);
    Building::SetStatus(2, eBUILDING_STATUS::build_complete);
    Building::Save();
    app.Step(200);
    ASSERT_NE(MenuBg::Instance, nullptr);
    MenuBg::Instance->GetBuildingObj(2)->Click();
    for (int i = 0; i < 400 && PopupNpcScript::Instance == nullptr; ++i) app.Step();
    ASSERT_NE(PopupNpcScript::Instance, nullptr);
    app.Step(30);
    const Shot shot = Draw(app, "town_night_newcomer");
    ASSERT_GT(shot.image.width, 0);
    // The speech box is the light paper of the popups, even at night.
    EXPECT_GT(Brightness(At(shot, 0, -470)), 600) << std::hex << At(shot, 0, -470);
    // Read to the end, so no speech outlives this run.
    for (int i = 0; i < 20 && PopupNpcScript::Instance != nullptr; ++i) {
        PopupNpcScript::Instance->ClickNext();
        app.Step(10);
    }
    EXPECT_EQ(PopupNpcScript::Instance, nullptr);
}
