// The table from the keyboard, pressed as a player presses keys: the focus moves along the piles and a
// column's face-up run, a drop plays by the drag's rules and scores, a drop in place by the tap's,
// refusals shake, the item keys spend items as their buttons do, a touch or the back key ends a hold.
#include "TableFixture.h"
#include "table/TableKeys.h"
#include "ui/Popup.h"

using namespace table_test;

namespace {

class Keys : public TableTest {
protected:
    // Presses the keys in turn, then lets the cards settle.
    void Press(const std::string& _chords) {
        ASSERT_EQ(mApp.Script("key " + _chords), "");
        Settle();
    }
    const TableKeys& Focus() const { return *mGame->Keys(); }
    bool Holding() const { return mGame->Keys() != nullptr && Focus().Held().has_value(); }
    // A table of its own for each case of a table of cases.
    void NewTable() {
        mGame->Destroy();
        mApp.Step();
        mGame = mApp.Root().AddChild<Game>();
        mApp.Step();
    }
    void Give(eITEM_TYPE _type, int _count) {
        Item::AddCount(_type, INT(_count) - Item::Get(_type), false);
        mGame->RefreshItem(_type);
    }
};

}  // namespace

TEST_F(Keys, TheArrowsGoAlongTheFaceUpRunAndUpFromItsHeadToThePilesAbove) {
    Level::Data deal;
    deal.tableau[2] = {Down('S', 1), Down('S', 2), Up('D', 9), Up('C', 8), Up('H', 7)};
    LayOut(deal);
    // The first arrow shows the focus on the stock; Down goes to the column under it (the seventh).
    Press("left");
    EXPECT_EQ(Focus().Focus().pile, eLINK_STATUS::stock);
    EXPECT_TRUE(mApp.Find("Game/Canvas/Top/Table/KeyFocus/Focus")->IsActiveInHierarchy());
    Press("down left left left left");
    EXPECT_EQ(Focus().Focus(), (TableKeys::Place{eLINK_STATUS::tableau, 2, 4})) << "a column's bottom card";
    Press("up up");
    EXPECT_EQ(Focus().Focus().depth, 2) << "the head of the face-up run";
    Press("up");
    EXPECT_EQ(Focus().Focus(), (TableKeys::Place{eLINK_STATUS::foundations, 2, -1}))
        << "no focus on face-down cards: up from the run's head is the pile above";
    Press("right right right right");
    EXPECT_EQ(Focus().Focus().pile, eLINK_STATUS::stock) << "the talon, then the stock at the row's end";
}

TEST_F(Keys, ARunPickedUpMidColumnAndDroppedOnAColumnMovesAsADragDoes) {
    Level::Data deal;
    deal.tableau[0] = {Down('S', 1), Up('D', 9), Up('C', 8), Up('H', 7)};
    deal.tableau[4] = {Up('S', 10)};
    LayOut(deal);
    Press("left down left left left left left left up up enter");
    ASSERT_TRUE(Holding());
    EXPECT_TRUE(mApp.Find("Game/Canvas/Top/Table/KeyFocus/Held")->IsActiveInHierarchy());
    Press("right right right right enter");
    EXPECT_EQ(Codes(mGame->TableauCards()[4]),
              (std::vector<int>{Up('S', 10), Up('D', 9), Up('C', 8), Up('H', 7)}));
    EXPECT_TRUE(Card(Up('S', 1))->IsOpen()) << "the card beneath the run turns over";
    EXPECT_EQ(mGame->Score(), 0);
    EXPECT_FALSE(Holding());
    EXPECT_EQ(mGame->UndoList().size(), 1u) << "one move, as one drag";
}

TEST_F(Keys, ADropScoresAsADragAndADropInPlaceAsATap) {
    struct Case {
        const char* keys;  // from the stock, with the Eight of hearts on the talon
        int score;
        const char* what;
    };
    for (const Case& c :
         {Case{"left left enter down left left left left enter", 0, "talon to column: a drag, 0"},
          Case{"left left enter enter", 100, "talon, put down in place: a tap, +100 onto the column"}}) {
        SCOPED_TRACE(c.what);
        Level::Data deal;
        deal.tableau[1] = {Down('S', 2), Up('S', 9)};
        deal.tableau[6] = {Down('S', 3)};
        deal.talon = {Up('H', 8)};
        NewTable();
        LayOut(deal);
        const int before = mGame->Score();
        Press(c.keys);
        EXPECT_EQ(mGame->TableauCards()[1].back(), Card(Up('H', 8)));
        EXPECT_EQ(mGame->Score() - before, c.score);
    }
}

TEST_F(Keys, ARefusedDropShakesWithTheRefusalSoundAndEndsTheHold) {
    Level::Data deal;
    deal.foundation[2] = SuitRun('D', 8);
    deal.tableau[5] = {Down('S', 4), Up('D', 9), Up('S', 8)};
    LayOut(deal);
    const int refusals = PlayCount("se_wrong00");
    // The run's head alone would fit the foundation; a run never goes there.
    Press("left down left up enter up left left enter");
    EXPECT_EQ(mGame->FoundationCards()[2].size(), 8u);
    EXPECT_EQ(mGame->TableauCards()[5].size(), 3u);
    EXPECT_EQ(PlayCount("se_wrong00"), refusals + 1);
    EXPECT_FALSE(Holding());
    EXPECT_TRUE(mGame->UndoList().empty());
}

TEST_F(Keys, SpaceDrawsUntilTheFocusIsOnACardThenPicksUp) {
    Level::Data deal;
    deal.tableau[3] = {Down('S', 4), Up('C', 9)};
    deal.stock = {Down('H', 2), Down('D', 5), Down('S', 13)};
    LayOut(deal);
    Press("space");
    EXPECT_EQ(mGame->TalonCards().size(), 1u) << "no focus shown: Space draws";
    Press("d");
    EXPECT_EQ(mGame->TalonCards().size(), 2u);
    Press("left space");
    EXPECT_EQ(mGame->TalonCards().size(), 3u) << "the focus on the stock: Space draws";
    Press("left space");
    EXPECT_EQ(mGame->TalonCards().size(), 3u);
    EXPECT_TRUE(Holding()) << "on the talon Space picks its card up";
}

TEST_F(Keys, TheItemKeysSpendWhatTheirButtonsSpend) {
    Level::Data deal;
    deal.tableau[3] = {Down('S', 4), Up('C', 9)};
    deal.tableau[5] = {Down('S', 5), Up('D', 8)};
    // A card in the stock, so the table is never stuck (the notice would take the keys).
    deal.stock = {Down('H', 2)};
    LayOut(deal);
    Give(eITEM_TYPE::undo, 2);
    Give(eITEM_TYPE::hint, 0);
    Press("left down left enter left left enter");
    ASSERT_EQ(mGame->TableauCards()[3].size(), 3u);
    Press("ctrl+z");
    EXPECT_EQ(mGame->TableauCards()[3].size(), 2u) << "Ctrl+Z undoes";
    EXPECT_EQ(Item::Get(eITEM_TYPE::undo), INT(1));
    Press("right right enter left left enter");
    ASSERT_EQ(mGame->TableauCards()[3].size(), 3u);
    Press("u");
    EXPECT_EQ(mGame->TableauCards()[5].size(), 2u) << "U undoes";
    EXPECT_EQ(Item::Get(eITEM_TYPE::undo), INT(0));
    // With no hint left, H does what the empty button does: the shop opens, nothing is spent.
    Press("h");
    EXPECT_FALSE(mGame->IsHintRunning());
    EXPECT_EQ(Item::Get(eITEM_TYPE::hint), INT(0));
    const Popup* shop = Popup::Find("PopupItemShop");
    EXPECT_TRUE(shop != nullptr && shop->IsActiveSelf());
}

TEST_F(Keys, ATouchOrTheBackKeyPutsDownWhatIsHeld) {
    Level::Data deal;
    deal.tableau[3] = {Down('S', 4), Up('C', 9)};
    deal.talon = {Up('H', 8)};
    LayOut(deal);
    Press("left left enter");
    ASSERT_TRUE(Holding());
    mApp.Back();
    Settle();
    EXPECT_FALSE(Holding());
    EXPECT_FALSE(mGame->IsPause()) << "the first back key only puts the card down";
    Press("enter");
    ASSERT_TRUE(Holding());
    TapCard(Up('C', 9));
    EXPECT_FALSE(Holding());
    EXPECT_FALSE(mApp.Find("Game/Canvas/Top/Table/KeyFocus")->IsActiveSelf()) << "a touch hides the focus";
    mApp.Back();
    Settle();
    EXPECT_TRUE(mGame->IsPause());
}

TEST_F(Keys, EnterOnThePauseMenuPressesResumeNotTown) {
    Level::Data deal;
    deal.tableau[3] = {Down('S', 4), Up('C', 9)};
    deal.stock = {Down('H', 2)};
    LayOut(deal);
    mApp.Back();
    ASSERT_EQ(mApp.Script("wait PopupPause/Canvas/Panel/Resume active=true 60\nframes 30"), "");
    ASSERT_TRUE(mGame->IsPause());
    Press("enter");
    mApp.Step(30);
    EXPECT_FALSE(mGame->IsPause()) << "the popup's default button (its confirm-coloured one)";
    EXPECT_FALSE(mGame->IsDestroying());
    Press("enter");
    EXPECT_FALSE(mGame->IsPause()) << "with the menu gone, Enter is the table's again";
}

TEST_F(Keys, AKeyWhileAHintPlaysEndsTheHintAndThenActs) {
    Level::Data deal;
    deal.tableau[3] = {Down('S', 4), Up('C', 9)};
    deal.tableau[5] = {Down('S', 5), Up('D', 8)};
    deal.stock = {Down('H', 2)};
    LayOut(deal);
    Give(eITEM_TYPE::hint, 1);
    ASSERT_EQ(mApp.Script("key h\nframes 10"), "");
    ASSERT_TRUE(mGame->IsHintRunning());
    EXPECT_EQ(Item::Get(eITEM_TYPE::hint), INT(0)) << "H spends a hint, as its button does";
    Press("d");
    EXPECT_FALSE(mGame->IsHintRunning());
    EXPECT_EQ(mGame->TalonCards().size(), 1u) << "the draw the key asked for";
    EXPECT_EQ(Codes(mGame->TableauCards()[5]), (std::vector<int>{Down('S', 5), Up('D', 8)}))
        << "the hinted card back in its place";
}
