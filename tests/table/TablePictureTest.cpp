// What the table shows, checked in its pixels: a toast can be read, "Tap to continue" of the
// stage-clear show keeps clear of the item buttons, and the bonus deal's result prints its marks
// beside its numbers. With CARDHAVEN_TABLE_SHOTS=1 the pictures go to build/table-shots/.
#include <cstdlib>
#include <filesystem>

#include "TableFixture.h"
#include "data/Localize.h"
#include "engine/Drawables.h"
#include "harness/PictureCheck.h"
#include "model/MoveScore.h"
#include "progress/TutorialAutomation.h"
#include "table/popups/PopupGameResult.h"
#include "ui/Popup.h"

using namespace table_test;
using testing_support::ApartOnScreen;
using testing_support::Legible;

namespace {

class TablePicture : public TableTest {
protected:
    TablePicture() : TableTest(true) {}
    void SetUp() override {
        TableTest::SetUp();
        // The guided first steps have their own tests; this player has seen them.
        TutorialAutomation::CompleteAll();
    }
    void TearDown() override {
        Game::IsDoubleMission = false;
        TableTest::TearDown();
    }
    void Shot(const std::string& _name) {
        if (std::getenv("CARDHAVEN_TABLE_SHOTS") == nullptr) return;
        const auto dir = std::filesystem::path(CARDHAVEN_BIN_DIR).parent_path() / "table-shots";
        std::filesystem::create_directories(dir);
        std::string error;
        EXPECT_TRUE(mApp.Engine().Screenshot(dir / (_name + ".png"), error)) << error;
    }
    // The last card home by a tap; steps until the show stands with its "Tap to continue".
    void WinByTap() {
        LayOut(OneMoveFromTheWin());
        mApp.Auto().TapAt(Card(Up('C', 13))->GetPos());
        for (int i = 0; i < 600 && !Shown("Game/StageClearMgr/Anim2/Skip"); ++i) mApp.Step();
        ASSERT_TRUE(Shown("Game/StageClearMgr/Anim2/Skip"));
    }
    engine::TextNode* ShowingText(const std::string& _text) {
        std::vector<engine::TextNode*> texts;
        mApp.Root().CollectOfType(texts);
        for (engine::TextNode* text : texts)
            if (text->IsActiveInHierarchy() && text->Text() == _text) return text;
        return nullptr;
    }
    bool Shown(const std::string& _path) const {
        engine::Node* node = mApp.Find(_path);
        return node != nullptr && node->IsActiveInHierarchy();
    }
};

}  // namespace

TEST_F(TablePicture, AToastReadsClearlyOverTheTable) {
    Item::AddCount(eITEM_TYPE::undo, INT(2) - Item::Get(eITEM_TYPE::undo), false);
    Level::Data deal;
    deal.tableau[6] = {Down('C', 2), Up('D', 7)};
    LayOut(deal);
    ASSERT_EQ(mApp.Tap("Game/Canvas/Bottom/Undo"), "");  // nothing to undo yet
    mApp.Step(20);                                       // faded in
    engine::TextNode* message = ShowingText(Localize::Get(305));
    ASSERT_NE(message, nullptr) << "the toast says there is nothing to undo";
    EXPECT_TRUE(Legible(mApp.Engine(), message));
    Shot("toast");
    EXPECT_EQ(Item::Get(eITEM_TYPE::undo), INT(2)) << "nothing spent";
}

TEST_F(TablePicture, TapToContinueKeepsClearOfTheItemButtons) {
    WinByTap();
    mApp.Step(30);
    engine::Node* label = mApp.Find("Game/StageClearMgr/Anim2/Skip/Label");
    EXPECT_TRUE(Legible(mApp.Engine(), label));
    for (const char* button : {"Shuffle", "Hint", "Undo"}) {
        EXPECT_TRUE(
            ApartOnScreen(mApp.Engine(), label, mApp.Find(std::string("Game/Canvas/Bottom/") + button)))
            << button;
    }
    Shot("stage_clear_show");
    ASSERT_EQ(mApp.Tap("Game/StageClearMgr/Anim2/Skip"), "");
    EXPECT_NE(PopupGameResult::Instance, nullptr) << "the tap moves on to the result";
}

// The bonus deal's total is already doubled; its marks stand beside the numbers, not over them.
TEST_F(TablePicture, TheBonusDealResultShowsItsDoubledNumbersWithTheirMarksBeside) {
    Game::IsDoubleMission = true;
    const INT gold = Item::Get(eITEM_TYPE::gold);
    WinByTap();
    ASSERT_EQ(mApp.Tap("Game/StageClearMgr/Anim2/Skip"), "");
    mApp.Step(120);
    PopupGameResult* result = PopupGameResult::Instance;
    ASSERT_NE(result, nullptr);
    engine::Node& panel = *result->Panel();
    EXPECT_EQ(Item::Get(eITEM_TYPE::gold) - gold, INT(StageClearGold(0, true)));
    EXPECT_EQ(panel.FindChild("TotalGold")->DisplayText(), std::to_string(StageClearGold(0, true)));
    EXPECT_EQ(panel.FindChild("Ticket")->DisplayText(), "2");
    for (const char* name : {"Ticket", "TotalGold", "Double0/Text", "Double1/Text"})
        EXPECT_TRUE(Legible(mApp.Engine(), panel.Find(name))) << name;
    EXPECT_TRUE(ApartOnScreen(mApp.Engine(), panel.FindChild("Double0"), panel.FindChild("Ticket")));
    EXPECT_TRUE(ApartOnScreen(mApp.Engine(), panel.FindChild("Double1"), panel.FindChild("TotalGold")));
    Shot("bonus_result");
}
