// A new player led by the tutorial from the first look at the town to the first theme: the
// prologue, the first deal and its rules book, the first result, the first house bought, finished
// and unveiled with the mayor moving in, the first gold collected, the baker's gift, a guest's
// bonus deal and the theme unlock. The clock is moved on where the town waits for real time.
#include <gtest/gtest.h>

#include "TutorialSteps.h"
#include "engine/Clock.h"
#include "progress/Achievement.h"
#include "progress/Building.h"
#include "progress/Item.h"
#include "progress/Npc.h"
#include "progress/Theme.h"
#include "progress/popups/PopupBuildingInfo.h"
#include "progress/popups/PopupStageReward.h"
#include "screens/Menu.h"
#include "screens/MenuBg.h"
#include "screens/StageItem.h"
#include "screens/StagePanel.h"
#include "screens/town/BuildingObj.h"
#include "screens/town/NpcObj.h"
#include "table/TableAutomation.h"
#include "table/popups/PopupGameResult.h"
#include "ui/UIButton.h"
#include "ui/UITextFont.h"

using namespace tutorial_test;

namespace {

constexpr int GUEST_ID = 33;
constexpr int BOARD_THEME_FOR_20_WINS = 102;

std::string Scene(testing_support::TestApp& _app) {
    return _app.Engine().Scenes().ActiveSceneName();
}

bool Open(const char* _name) {
    Popup* popup = Popup::Find(_name);
    return popup != nullptr && popup->IsActiveSelf();
}

// Lets the popups that come between the tutorial's steps have their say: arrival lines, chests,
// gifts. Stops once the tutorial speaks or nothing has been open for a while.
void LetOthersSpeak(testing_support::TestApp& _app, int _frames = 900) {
    int quiet = 0;
    for (int i = 0; i < _frames && quiet < 90 && Tut() == nullptr; ++i) {
        _app.Step();
        if (Open("PopupStageReward")) {
            auto* chest = static_cast<PopupStageReward*>(Popup::Find("PopupStageReward"));
            if (chest->IsReady() && !chest->IsProcessing)
                TapNode(_app, chest->engine::Node::Find("Canvas/Panel/Claim"));
        } else {
            for (const char* name : {"PopupNpcScript", "PopupCollect", "PopupDoubleMission"}) {
                if (!Open(name)) continue;
                _app.Step(GUARD_FRAMES);
                // It may have closed by itself meanwhile; the back key would then reach the town.
                if (Open(name) && Popup::Find(name)->IsReady()) _app.Back();
                break;
            }
        }
        quiet = Popup::IsShowing() ? 0 : quiet + 1;
    }
}

// The highlight is up and points its finger; its button is the one the player must tap.
engine::Button* Highlighted(testing_support::TestApp& _app, PopupTutorial::eFINGER _finger) {
    EXPECT_TRUE(WaitFor(
        _app, [] { return Tut() != nullptr && Tut()->IsHighlighting(); }, 120));
    PopupTutorial* tut = Tut();
    if (tut == nullptr || !tut->IsHighlighting()) return nullptr;
    EXPECT_TRUE(tut->Finger(_finger)->IsActiveSelf());
    EXPECT_FALSE(tut->Finger(1 - _finger)->IsActiveSelf());
    EXPECT_FALSE(tut->IsBoxShown());
    EXPECT_FALSE(tut->IsTapEnabled());
    return tut->HighlightButton();
}

// Buys a building by taps, waits out its construction and unveils it, with the gold given.
void BuildByTaps(testing_support::TestApp& _app, int _id) {
    MenuBg* town = MenuBg::Instance;
    BuildingObj* obj = _id > Building::LAST_HOUSE_ID ? town->GetDecoObj(_id) : town->GetBuildingObj(_id);
    town->SetContentPos(obj->GetCenterX());
    _app.Step(2);
    TapNode(_app, obj->ButtonObj());
    ASSERT_TRUE(WaitFor(
        _app, [] { return PopupBuildingInfo::Instance != nullptr && PopupBuildingInfo::Instance->IsReady(); },
        60));
    TapNode(_app, PopupBuildingInfo::Instance->GetTutorialObj());
    ASSERT_TRUE(WaitFor(
        _app, [] { return PopupBuildingInfo::Instance == nullptr; }, 60));
    ASSERT_EQ(Building::GetStatus(_id), eBUILDING_STATUS::build);
    engine::Clock::Main().AdvanceLocal(Building::GetBook(_id).build_time);
    ASSERT_TRUE(WaitFor(
        _app, [obj] { return obj->ShownGroup() == BuildingObj::GROUP_BUILD_COMPLETE; }, 120));
    TapNode(_app, obj->ButtonObj());
    ASSERT_TRUE(WaitFor(
        _app, [obj] { return obj->IsProcessBuildComplete(); }, 30));
    ASSERT_TRUE(WaitFor(
        _app, [obj] { return !obj->IsProcessBuildComplete(); }, 300));
}

// The table's own auto-play to the end of the deal, saying yes to finishing it automatically.
void AutoPlay(testing_support::TestApp& _app) {
    ASSERT_EQ(_app.Script("autoplay"), "");
    ASSERT_TRUE(WaitFor(
        _app, [] { return Open("PopupAutoComplete") && Popup::Find("PopupAutoComplete")->IsReady(); }, 300));
    TapNode(_app, Popup::Find("PopupAutoComplete")->engine::Node::Find("Canvas/Panel/Yes"));
}

// Plays the centred stage of the strip to its win by auto-play and comes back through the result.
void WinNextStage(testing_support::TestApp& _app) {
    auto* stage = static_cast<StageItem*>(StagePanel::Instance->GetTutorialObjs().front());
    TapNode(_app, stage->ButtonBg());
    std::string open;
    for (const auto& name : Popup::FactoryNames())
        if (Open(name.c_str())) open += name + " ";
    ASSERT_TRUE(WaitFor(
        _app, [&] { return Scene(_app) == "Game"; }, 60))
        << "open: " << open << " locked: " << Menu::Instance->InputLocked() << " stage: " << stage->Stage;
    AutoPlay(_app);
    ASSERT_TRUE(WaitFor(
        _app, [] { return PopupGameResult::Instance != nullptr && PopupGameResult::Instance->IsReady(); },
        3000));
    EXPECT_EQ(Tut(), nullptr) << "the result sequence is behind the player";
    TapNode(_app, PopupGameResult::Instance->engine::Node::Find("Canvas/Panel/Town"));
    ASSERT_TRUE(WaitFor(
        _app, [&] { return Scene(_app) == "Menu"; }, 120));
}

}  // namespace

TEST(TutorialJourney, ANewPlayerIsLedThroughTheFirstStageTheTownItsFolkAndThemes) {
    auto app = tutorial_test::OpenTown("2026-01-05T09:00:00");
    TableAutomation::Register(app->Auto());

    // The prologue: the mayor speaks, then points at the stage strip from above.
    ASSERT_TRUE(WaitForSequence(*app, eTUTORIAL_TYPE::prologue, 120));
    EXPECT_EQ(Tut()->TextNpc()->text(), Npc::GetName(1));
    EXPECT_EQ(ReadBox(*app), 3);
    engine::Button* target = Highlighted(*app, PopupTutorial::FINGER_DOWN);
    auto* stage = static_cast<StageItem*>(StagePanel::Instance->GetTutorialObjs().front());
    EXPECT_EQ(target, stage->ButtonBg());
    TapNode(*app, target);
    ASSERT_TRUE(WaitFor(
        *app, [&] { return Scene(*app) == "Game"; }, 60));

    // The first deal: how to play, then the rules book.
    ASSERT_TRUE(WaitForSequence(*app, eTUTORIAL_TYPE::how_to_play, 600));
    ReadBox(*app);
    app->Step(2);
    EXPECT_EQ(Tut(), nullptr);
    EXPECT_TRUE(Tutorial::IsComplete(eTUTORIAL_TYPE::how_to_play));
    ASSERT_TRUE(WaitFor(
        *app, [] { return Open("PopupHowToPlay") && Popup::Find("PopupHowToPlay")->IsReady(); }, 60));
    app->Back();
    ASSERT_TRUE(WaitFor(
        *app, [] { return !Open("PopupHowToPlay"); }, 60));

    // The first win: the result sequence, then the finger on the way back to town.
    AutoPlay(*app);
    ASSERT_TRUE(WaitForSequence(*app, eTUTORIAL_TYPE::game_result, 3000))
        << Scene(*app) << " result=" << (PopupGameResult::Instance != nullptr)
        << " tut=" << (Tut() != nullptr) << " type=" << static_cast<int>(PopupTutorial::TutorialType())
        << " stage=" << User::Stage();
    EXPECT_TRUE(Tutorial::IsComplete(eTUTORIAL_TYPE::prologue)) << "the first win ends the prologue";
    EXPECT_TRUE(Tutorial::IsComplete(eTUTORIAL_TYPE::game_result)) << "seen as soon as it shows";
    ReadBox(*app);
    target = Highlighted(*app, PopupTutorial::FINGER_UP);
    EXPECT_EQ(target, PopupGameResult::Instance->engine::Node::Find("Canvas/Panel/Town"));
    TapNode(*app, PopupGameResult::Instance->engine::Node::Find("Canvas/Panel/Double"));
    app->Step(5);
    EXPECT_TRUE(Tut()->IsHighlighting()) << "the double-reward button does not answer under the mask";
    TapNode(*app, target);
    ASSERT_TRUE(WaitFor(
        *app, [&] { return Scene(*app) == "Menu"; }, 120));

    // The town: buy house 1.
    LetOthersSpeak(*app);
    ASSERT_TRUE(WaitForSequence(*app, eTUTORIAL_TYPE::build, 120));
    ReadBox(*app);
    BuildingObj* house = MenuBg::Instance->GetBuildingObj(1);
    EXPECT_EQ(Highlighted(*app, PopupTutorial::FINGER_UP), house->ButtonObj());
    TapNode(*app, house->ButtonObj());
    ASSERT_TRUE(WaitFor(
        *app, [] { return PopupTutorial::Step() == 3 && Tut()->IsHighlighting(); }, 60));
    EXPECT_EQ(Highlighted(*app, PopupTutorial::FINGER_UP), PopupBuildingInfo::Instance->GetTutorialObj());
    TapNode(*app, PopupBuildingInfo::Instance->GetTutorialObj());
    EXPECT_EQ(Building::GetStatus(1), eBUILDING_STATUS::build);

    // Finish it at once, for nothing, and see it unveiled.
    ASSERT_TRUE(WaitForSequence(*app, eTUTORIAL_TYPE::build_complete, 60));
    EXPECT_TRUE(Tutorial::IsComplete(eTUTORIAL_TYPE::build));
    ReadBox(*app);
    EXPECT_EQ(Highlighted(*app, PopupTutorial::FINGER_UP), house->ButtonObj());
    TapNode(*app, house->ButtonObj());
    ASSERT_TRUE(WaitFor(
        *app, [] { return PopupTutorial::Step() == 3 && Tut()->IsBoxShown(); }, 60));
    EXPECT_TRUE(PopupBuildingInfo::Instance->IsButtonGroupShown(PopupBuildingInfo::BUTTON_FINISH));
    const INT rubies = Item::Get(eITEM_TYPE::ruby);
    ReadBox(*app);
    EXPECT_EQ(Highlighted(*app, PopupTutorial::FINGER_UP), PopupBuildingInfo::Instance->GetTutorialObj());
    TapNode(*app, PopupBuildingInfo::Instance->GetTutorialObj());
    ASSERT_TRUE(WaitFor(
        *app, [] { return PopupTutorial::Step() == 5 && Tut()->IsBoxShown(); }, 600));
    EXPECT_EQ(Item::Get(eITEM_TYPE::ruby), rubies) << "the first house is finished for free";
    EXPECT_FALSE(house->IsProcessBuildComplete()) << "the words wait for the unveiling";
    EXPECT_TRUE(house->IMG()->IsActiveSelf());
    EXPECT_EQ(Npc::GetOpenStatus(1), 2) << "the house stands";
    EXPECT_FALSE(MenuBg::Instance->GetNpcObj(1)->IsActiveSelf())
        << "but the mayor moves in with the tutorial";
    ReadBox(*app);
    app->Step(2);
    EXPECT_TRUE(Tutorial::IsComplete(eTUTORIAL_TYPE::build_complete));
    EXPECT_TRUE(MenuBg::Instance->GetNpcObj(1)->IsActiveSelf()) << "the mayor has arrived";
    LetOthersSpeak(*app);

    // Collecting: a production cycle later the mayor points at the gold.
    engine::Clock::Main().AdvanceLocal(Building::GetCollectTime(1));
    ASSERT_TRUE(WaitForSequence(*app, eTUTORIAL_TYPE::collect, 200));
    ReadBox(*app);
    EXPECT_EQ(Highlighted(*app, PopupTutorial::FINGER_UP), house->ButtonObj());
    const INT gold = Item::Get(eITEM_TYPE::gold);
    TapNode(*app, house->ButtonObj());
    app->Step(2);
    EXPECT_EQ(Item::Get(eITEM_TYPE::gold), gold + INT(Building::GetCollectGold(1)));
    EXPECT_EQ(Tut(), nullptr);
    EXPECT_TRUE(Tutorial::IsComplete(eTUTORIAL_TYPE::collect));

    // A few more wins' gold builds the path and the baker's house; the baker moves in with a mission.
    Item::AddCount(eITEM_TYPE::gold, 1000, true);
    Item::AddCount(eITEM_TYPE::ticket, 3, true);
    Item::Save();
    BuildByTaps(*app, Building::DECO_START_ID);
    BuildByTaps(*app, 2);
    LetOthersSpeak(*app);
    EXPECT_EQ(Npc::GetOwnerMission(0), 2) << "the first normal mission is the baker's";

    // The normal mission: half an hour later the baker holds out her gift.
    engine::Clock::Main().AdvanceLocal(Npc::ARR_MISSION_COOLTIME_SEC[0]);
    ASSERT_TRUE(WaitForSequence(*app, eTUTORIAL_TYPE::npc_normal, 200));
    EXPECT_EQ(Tut()->TextNpc()->text(), Npc::GetName(2));
    ReadBox(*app);
    NpcObj* baker = MenuBg::Instance->GetNpcObj(2);
    EXPECT_EQ(Highlighted(*app, PopupTutorial::FINGER_UP), baker->Body());
    TapNode(*app, baker->Body());
    ASSERT_TRUE(WaitFor(
        *app, [] { return Open("PopupCollect"); }, 30))
        << "the gift is shown";
    EXPECT_TRUE(Tutorial::IsComplete(eTUTORIAL_TYPE::npc_normal));
    LetOthersSpeak(*app);

    // The special mission: a fifth win brings a guest, who holds the special mission.
    Achievement::SetProgress(eACHIEVEMENT_TYPE::win, Npc::GetBook(GUEST_ID).open_goal - 1);
    Achievement::Save();
    WinNextStage(*app);
    LetOthersSpeak(*app);
    ASSERT_TRUE(MenuBg::Instance->GetNpcObj(GUEST_ID)->IsActiveSelf()) << "the guest has arrived";
    ASSERT_EQ(Npc::GetOwnerMission(1), GUEST_ID);
    engine::Clock::Main().AdvanceLocal(Npc::ARR_MISSION_COOLTIME_SEC[1]);
    LetOthersSpeak(*app);
    ASSERT_TRUE(WaitForSequence(*app, eTUTORIAL_TYPE::npc_special, 200));
    ReadBox(*app);
    NpcObj* guest = MenuBg::Instance->GetNpcObj(GUEST_ID);
    EXPECT_EQ(Highlighted(*app, PopupTutorial::FINGER_UP), guest->Body());
    EXPECT_TRUE(guest->IsGroupShown(NpcObj::GROUP_SPECIAL_DONE));
    TapNode(*app, guest->Body());
    app->Step(2);
    EXPECT_FALSE(guest->IsGroupShown(NpcObj::GROUP_SPECIAL_DONE)) << "the tap reached the guest";
    EXPECT_TRUE(Tutorial::IsComplete(eTUTORIAL_TYPE::npc_special));
    LetOthersSpeak(*app);

    // The theme unlock: twenty wins earn a board, and the finger points at the theme button from above.
    Achievement::SetProgress(eACHIEVEMENT_TYPE::win, Theme::GetBook(BOARD_THEME_FOR_20_WINS).goal);
    Achievement::Save();
    ASSERT_GT(Theme::GetCompleteUnolockID(), 0);
    ASSERT_TRUE(WaitForSequence(*app, eTUTORIAL_TYPE::theme, 200));
    ReadBox(*app);
    EXPECT_EQ(Highlighted(*app, PopupTutorial::FINGER_DOWN), Menu::Instance->ButtonTheme());
    TapNode(*app, Menu::Instance->ButtonTheme());
    ASSERT_TRUE(WaitFor(
        *app, [] { return Open("PopupThemeShop"); }, 30));
    EXPECT_TRUE(Tutorial::IsComplete(eTUTORIAL_TYPE::theme));
    EXPECT_EQ(Tut(), nullptr);
}
