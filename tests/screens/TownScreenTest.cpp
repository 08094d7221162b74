// The town screen's own hand-offs: a newcomer's words at the end of an unveiling, the game-services
// buttons, the settings' language change, the stage chest's slot and the listeners at quit.
#include <gtest/gtest.h>

#include "TownFixture.h"
#include "data/Localize.h"
#include "data/TextId.h"
#include "engine/Clock.h"
#include "platform/GameCenter.h"
#include "platform/ServicesTextId.h"
#include "progress/Building.h"
#include "progress/Npc.h"
#include "progress/popups/PopupNpcScript.h"
#include "progress/popups/PopupStageReward.h"
#include "save/User.h"
#include "screens/Menu.h"
#include "screens/MenuBg.h"
#include "screens/town/BuildingObj.h"
#include "screens/town/NpcObj.h"
#include "ui/Popup.h"
#include "ui/PopupIndicator.h"
#include "ui/Timer.h"
#include "ui/UITextFont.h"
#include "ui/popups/PopupSetting.h"

namespace {

constexpr const char* CLOCK = "2026-12-23T10:00:00";
constexpr const char* TOP_BUTTONS = "Menu/Menu/Canvas/TopButtons/";

template <class Pred>
bool StepUntil(testing_support::TestApp& _app, Pred _done, int _frames) {
    for (int i = 0; i < _frames && !_done(); ++i) _app.Step();
    return _done();
}

// Houses 1 and 2 stand; house 2 waits to be unveiled.
void HouseTwoReadyToUnveil() {
    Building::SetStatus(1, eBUILDING_STATUS::build_complete);
    Building::StartCollect(1);
    Building::SetStatus(2, eBUILDING_STATUS::build_complete);
    Building::Save();
}

bool ShowIsUp(BuildingObj& _house) {
    engine::Node* show = _house.Find("BuildComplete");
    return show != nullptr && show->IsActiveSelf();
}

bool HasLabel(const engine::Node& _node, int32_t _textId) {
    const auto* label = dynamic_cast<const UITextFont*>(&_node);
    if (label != nullptr && label->ID() == _textId) return true;
    for (const auto& child : _node.Children())
        if (HasLabel(*child, _textId)) return true;
    return false;
}

}  // namespace

TEST(TownScreen, ANewcomerSpeaksAtTheEndOfTheUnveilingAndTheLightGoesWithTheWords) {
    auto app = town_test::OpenTown(CLOCK, HouseTwoReadyToUnveil);
    app->Step(150);  // past the title
    BuildingObj* house = MenuBg::Instance->GetBuildingObj(2);
    ASSERT_EQ(house->ShownGroup(), BuildingObj::GROUP_BUILD_COMPLETE);
    house->Click();
    ASSERT_TRUE(StepUntil(
        *app, [] { return PopupNpcScript::Instance != nullptr; }, 400))
        << "townsperson 2 moves in and says so";
    PopupNpcScript* speech = PopupNpcScript::Instance;
    EXPECT_FALSE(house->IsProcessBuildComplete());
    EXPECT_EQ(Npc::GetOpenStatus(2), Npc::OPEN_ARRIVED);
    EXPECT_EQ(speech->NameText(), Npc::GetName(2));
    EXPECT_TRUE(ShowIsUp(*house)) << "the unveiling's light stays while the newcomer speaks";

    // The speech waits for the reader: a while later it is still there.
    app->Step(120);
    ASSERT_EQ(PopupNpcScript::Instance, speech);
    EXPECT_TRUE(ShowIsUp(*house));
    const std::string words = Localize::Get(Npc::GetBook(2).build_script);
    ASSERT_FALSE(speech->ScriptText().empty());
    EXPECT_EQ(words.rfind(speech->ScriptText(), 0), 0u) << "its words on moving in, from their first page";
    for (int page = 0; page < speech->PageCount(); ++page) speech->ClickNext();
    ASSERT_TRUE(StepUntil(
        *app, [] { return PopupNpcScript::Instance == nullptr; }, 120));
    EXPECT_FALSE(ShowIsUp(*house)) << "closing the words ends the show";
    EXPECT_FALSE(Menu::Instance->InputLocked());
}

TEST(TownScreen, HouseOneIsUnveiledWithoutWords) {
    auto app = town_test::OpenTown(CLOCK, [] {
        Building::SetStatus(1, eBUILDING_STATUS::build_complete);
        Building::Save();
    });
    app->Step(150);
    BuildingObj* house = MenuBg::Instance->GetBuildingObj(1);
    house->Click();
    ASSERT_TRUE(StepUntil(
        *app, [&] { return !house->IsProcessBuildComplete(); }, 400));
    app->Step(30);
    EXPECT_EQ(PopupNpcScript::Instance, nullptr);
    EXPECT_FALSE(ShowIsUp(*house));
    EXPECT_EQ(Building::GetStatus(1), eBUILDING_STATUS::gathering);
}

TEST(TownScreen, TheGameServicesButtonsSignInAndOpenTheirScreens) {
    const struct {
        const char* button;
        int32_t title;
    } cases[] = {{"Leaderboard", TextId::LEADERBOARDS}, {"Achievement", TextId::ACHIEVEMENTS}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        auto app = town_test::OpenTown(CLOCK);
        app->Step(150);
        ASSERT_FALSE(User::IsLogin());
        ASSERT_EQ(app->Tap(std::string(TOP_BUTTONS) + c.button), "");
        ASSERT_TRUE(StepUntil(
            *app, [] { return Popup::Find("GameServicesPopup") != nullptr; }, 300));
        app->Step(30);
        EXPECT_TRUE(User::IsLogin()) << "the tap signs the player in first";
        EXPECT_TRUE(GameCenter::Instance()->Authenticated());
        EXPECT_FALSE(PopupIndicator::IsShowing()) << "the busy indicator is gone once the screen shows";
        Popup* screen = Popup::Find("GameServicesPopup");
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(HasLabel(*screen, c.title)) << "the screen of this button";
        app.reset();
        GameCenter::Client().SignOut();
    }
}

TEST(TownScreen, ALanguageChangedInTheSettingsRewritesTheTown) {
    auto app = town_test::OpenTown(CLOCK, [] {
        Building::SetStatus(1, eBUILDING_STATUS::build_complete);
        Building::StartCollect(1);
        Building::Save();
        Npc::SetOpenStatus(1, Npc::OPEN_ARRIVED);
        Npc::Save();
    });
    NpcObj* speaker = MenuBg::Instance->GetNpcObj(1);
    ASSERT_TRUE(StepUntil(
        *app, [&] { return speaker->MsgStatus() == 2; }, 30))
        << "townsperson 1 speaks first";
    const std::string englishLine = speaker->TextMsg()->Text();
    const size_t timers = Timer::ListenerCount();

    Menu::Instance->ClickSetting();
    app->Step(30);
    auto* setting = static_cast<PopupSetting*>(Popup::Find("PopupSetting"));
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(Timer::ListenerCount(), timers - 1) << "the town's check rests under the settings";
    const SystemLanguage before = Localize::Language();
    setting->ClickLanguage(1);
    app->Step(2);
    ASSERT_NE(Localize::Language(), before);
    EXPECT_EQ(Menu::Instance->TextWinRate()->Text(), Localize::Get(TextId::STATS_WIN_RATE) + " : -");
    EXPECT_EQ(Menu::Instance->TextWinStreak()->Text(), Localize::Format(TextId::WIN_STREAK, 0));
    ASSERT_EQ(speaker->MsgStatus(), 2);
    EXPECT_NE(speaker->TextMsg()->Text(), englishLine);
    const std::vector<std::string> lines = Npc::GetTownScripts(Npc::GetBook(1));
    ASSERT_FALSE(lines.empty());
    // Redrawn, the bubble moves on to the line after the one it was saying.
    EXPECT_EQ(speaker->TextMsg()->Text(), lines[static_cast<size_t>(speaker->MsgIdx()) % lines.size()])
        << "the bubble speaks the new language";

    setting->ClickBack();
    app->Step(30);
    EXPECT_EQ(Timer::ListenerCount(), timers) << "closing the settings brings the check back";
}

TEST(TownScreen, TheChestOfTheStageReachedOpensOnItsOwnSlot) {
    auto app = town_test::OpenTown(CLOCK, [] {
        User::SetStage(User::GetRewardStage(2));
        User::Save();
    });
    ASSERT_TRUE(StepUntil(
        *app, [] { return Popup::Find("PopupStageReward") != nullptr; }, 60));
    auto* chest = static_cast<PopupStageReward*>(Popup::Find("PopupStageReward"));
    EXPECT_EQ(chest->Order(), 2);
    EXPECT_TRUE(Menu::Instance->IsStageReward);
}

TEST(TownScreen, QuittingInTheTownLeavesNoListenerBehind) {
    const size_t texts = Localize::ListenerCount();
    const size_t timers = Timer::ListenerCount();
    auto app = town_test::OpenTown(CLOCK);
    app->Step(10);
    ASSERT_GT(Localize::ListenerCount(), texts);
    ASSERT_GT(Timer::ListenerCount(), timers);
    app.reset();  // the run quits with the town on screen
    EXPECT_EQ(Localize::ListenerCount(), texts);
    EXPECT_EQ(Timer::ListenerCount(), timers);
}
