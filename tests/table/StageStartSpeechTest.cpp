// The townsperson's line at the start of a stage: who speaks, when nobody does, how long the line
// stays, and the bonus deal's speaker whose next offer starts its wait.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/Localize.h"
#include "harness/TestApp.h"
#include "progress/Npc.h"
#include "progress/Tutorial.h"
#include "progress/popups/PopupNpcScript.h"
#include "table/Game.h"
#include "ui/Popup.h"

namespace {

constexpr int FRAMES_PER_SECOND = 60;
constexpr int DEAL_FRAMES = 150;
constexpr int SPECIAL_GUEST = 33;
constexpr int SPECIAL_MISSION = 1;

class StageStartSpeech : public ::testing::Test {
protected:
    testing_support::TestApp mApp;
    Game* mGame = nullptr;

    void SetUp() override {
        Npc::Unload();
        Tutorial::Unload();
        Game::Stage = 1;
        Game::IsDoubleMission = false;
    }
    void TearDown() override {
        Game::IsDoubleMission = false;
        Npc::Unload();
        Tutorial::Unload();
    }
    // Opens the table as the town does and waits until the deal is out.
    void OpenTable() {
        mGame = mApp.Root().AddChild<Game>();
        mApp.Step(2);
        for (int i = 0; i < DEAL_FRAMES && mGame->IsDealing(); ++i) mApp.Step();
        mApp.Step(2);
    }
    static PopupNpcScript* Speech() {
        auto* speech = dynamic_cast<PopupNpcScript*>(Popup::Find("PopupNpcScript"));
        return speech != nullptr && speech->IsActiveSelf() ? speech : nullptr;
    }
    static std::vector<std::string> LinesOf(int _id) {
        std::vector<std::string> lines;
        std::string text = Localize::Get(Npc::GetBook(_id).game_script);
        for (size_t at = 0; (at = text.find('\n')) != std::string::npos; text.erase(0, at + 1))
            lines.push_back(text.substr(0, at));
        lines.push_back(text);
        return lines;
    }
    static void EveryOrdinaryTownspersonHasArrived() {
        for (int id = 1; id <= Npc::MAX_BOOK_CNT(); ++id)
            if (Npc::GetBook(id).type <= 0) Npc::SetOpenStatus(id, Npc::OPEN_ARRIVED);
    }
};

TEST_F(StageStartSpeech, TheNextTownspersonToComeSaysALineThatGoesByItselfAfterThreeSeconds) {
    Tutorial::SetComplete(eTUTORIAL_TYPE::how_to_play, true);
    OpenTable();
    PopupNpcScript* speech = Speech();
    ASSERT_NE(speech, nullptr);
    EXPECT_EQ(speech->NameText(), Npc::GetName(1)) << "nobody has come yet: the first townsperson";
    const auto lines = LinesOf(1);
    EXPECT_NE(std::find(lines.begin(), lines.end(), speech->ScriptText()), lines.end())
        << speech->ScriptText();

    mApp.Step(2 * FRAMES_PER_SECOND);
    EXPECT_NE(Speech(), nullptr);
    mApp.Step(FRAMES_PER_SECOND + 30);
    EXPECT_EQ(Speech(), nullptr) << "a timed line closes by itself";
}

TEST_F(StageStartSpeech, TheTableGoesOnUnderTheLineAndATapPutsItAway) {
    Tutorial::SetComplete(eTUTORIAL_TYPE::how_to_play, true);
    OpenTable();
    ASSERT_NE(Speech(), nullptr);
    const size_t stock = mGame->StockCards().size();
    ASSERT_EQ(mApp.Tap("Game/Canvas/Top/Table/Stock"), "");
    mApp.Step(30);
    EXPECT_EQ(mGame->StockCards().size(), stock - 1) << "the tap drew a card";
    EXPECT_EQ(Speech(), nullptr);
}

TEST_F(StageStartSpeech, NoLineWhileTheRulesAreShownOnARetryOrWithNobodyToCome) {
    // A new player sees the rules first.
    OpenTable();
    EXPECT_EQ(Speech(), nullptr);
    mGame->Destroy();
    mApp.Step();
    while (Popup::IsShowing()) {
        for (const std::string& name : Popup::FactoryNames())
            if (Popup* popup = Popup::Find(name); popup != nullptr && popup->IsActiveSelf())
                popup->Hide(false);
        mApp.Step();
    }

    Tutorial::SetComplete(eTUTORIAL_TYPE::how_to_play, true);
    OpenTable();
    ASSERT_NE(Speech(), nullptr);
    mApp.Step(4 * FRAMES_PER_SECOND);
    mGame->Restart();
    mApp.Step(2);
    for (int i = 0; i < DEAL_FRAMES && mGame->IsDealing(); ++i) mApp.Step();
    mApp.Step(2);
    EXPECT_EQ(Speech(), nullptr) << "a retry deals the same stage again without a word";
    mGame->Destroy();
    mApp.Step();

    EveryOrdinaryTownspersonHasArrived();
    OpenTable();
    EXPECT_EQ(Speech(), nullptr) << "everybody is in town";
}

TEST_F(StageStartSpeech, TheBonusDealsSpeakerTalksAndItsNextOfferStartsItsWait) {
    Tutorial::SetComplete(eTUTORIAL_TYPE::how_to_play, true);
    EveryOrdinaryTownspersonHasArrived();
    Npc::SetOpenStatus(SPECIAL_GUEST, Npc::OPEN_ARRIVED);
    Npc::StartMission(SPECIAL_MISSION);
    ASSERT_EQ(Npc::GetOwnerMission(SPECIAL_MISSION), SPECIAL_GUEST);
    Npc::SetMissionStatus(SPECIAL_MISSION, 1);
    Game::IsDoubleMission = true;
    OpenTable();
    PopupNpcScript* speech = Speech();
    ASSERT_NE(speech, nullptr);
    EXPECT_EQ(speech->NameText(), Npc::GetName(SPECIAL_GUEST));
    EXPECT_EQ(Npc::GetMissionStatus(SPECIAL_MISSION), 0) << "the accepted offer is spent";
    EXPECT_GT(Npc::GetMissionRemainTime(SPECIAL_MISSION), 0) << "the next offer waits its time";
}

}  // namespace
