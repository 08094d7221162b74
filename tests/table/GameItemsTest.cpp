// The items and the automatic finish: undo of draws and turns, the shuffle, the hint that finds
// nothing, auto-complete's order, and the item counts on the buttons.
#include "TableFixture.h"
#include "progress/Quest.h"
#include "ui/Popup.h"
#include "ui/Toast.h"
#include "ui/UITextFont.h"

using namespace table_test;

namespace {

class Items : public TableTest {
protected:
    void Give(eITEM_TYPE _type, int _count) {
        Item::AddCount(_type, INT(_count) - Item::Get(_type), false);
        mGame->RefreshItem(_type);
    }
    std::string ToastText() const {
        return Toast::Exists() && Toast::Instance()->IsVisible() ? Toast::Instance()->Message()
                                                                 : std::string();
    }
    // The Five of hearts on the talon and its foundation ready: the one move a hint shows. One hint
    // held; gives where the Five lies.
    engine::Vec2 LayOutOneHint(std::vector<int> _stock = {}) {
        Level::Data deal = WithHiddenCard();
        deal.foundation[1] = SuitRun('H', 4);
        deal.talon = {Up('H', 5)};
        deal.stock = std::move(_stock);
        Give(eITEM_TYPE::hint, 1);
        LayOut(deal);
        return Card(Up('H', 5))->GetPos();
    }
    // A position with a face-down card left, so that auto-complete stays out of the way.
    static Level::Data WithHiddenCard() {
        Level::Data deal;
        deal.tableau[6] = {Down('C', 2), Up('D', 7)};
        return deal;
    }
};

}  // namespace

TEST_F(Items, UndoingADrawOfThreePutsAllThreeBackWithTheFirstDrawnOnTop) {
    Level::Data deal = WithHiddenCard();
    deal.stock = {Down('S', 5), Down('S', 6), Down('H', 3), Down('H', 4), Down('D', 9)};
    LayOut(deal, 1);
    const std::vector<CardObj*> before = mGame->StockCards();
    TapStock();
    ASSERT_EQ(mGame->TalonCards().size(), 3u);
    ASSERT_TRUE(mGame->ApplyUndo());
    Settle();
    EXPECT_TRUE(mGame->TalonCards().empty());
    EXPECT_EQ(mGame->StockCards(), before);
    for (CardObj* card : mGame->StockCards()) EXPECT_FALSE(card->IsOpen());
}

TEST_F(Items, UndoingATurnOfTheTalonRestoresItsOrder) {
    Level::Data deal = WithHiddenCard();
    deal.talon = {Up('S', 5), Up('H', 9), Up('D', 3), Up('C', 12)};
    LayOut(deal);
    const std::vector<CardObj*> before = mGame->TalonCards();
    TapStock();
    ASSERT_TRUE(mGame->TalonCards().empty());
    ASSERT_TRUE(mGame->ApplyUndo());
    Settle();
    EXPECT_EQ(mGame->TalonCards(), before);
    EXPECT_TRUE(mGame->StockCards().empty());
    EXPECT_FALSE(before.back()->IsButtonLocked());
    EXPECT_TRUE(before.front()->IsButtonLocked());
}

TEST_F(Items, UndoOfAMoveThatUncoveredACardTurnsItBackDown) {
    Level::Data deal;
    deal.tableau[0] = {Down('S', 3), Up('D', 9)};
    deal.tableau[1] = {Down('S', 4), Up('C', 10)};
    LayOut(deal);
    TapCard(Up('D', 9));
    ASSERT_TRUE(Card(Up('S', 3))->IsOpen());
    ASSERT_TRUE(mGame->ApplyUndo());
    Settle();
    EXPECT_FALSE(Card(Up('S', 3))->IsOpen());
    EXPECT_EQ(Codes(mGame->TableauCards()[0]), (std::vector<int>{Down('S', 3), Up('D', 9)}));
    const float expectedY = mGame->TableauParent(0)->WorldPosition().y - 0.20f;
    EXPECT_NEAR(Card(Up('D', 9))->GetPos().y, expectedY, 1e-3) << "placed as on a face-down card";
}

TEST_F(Items, AShuffleKeepsFaceUpCardsAndClearsTheUndoHistory) {
    Level::Data deal;
    deal.tableau[0] = {Down('S', 7), Down('H', 2), Up('C', 9)};
    deal.tableau[1] = {Down('D', 4), Up('H', 13)};
    deal.foundation[0] = SuitRun('S', 3);
    deal.stock = {Down('D', 1), Down('C', 5), Down('H', 11), Down('S', 12)};
    LayOut(deal);
    TapStock();
    ASSERT_FALSE(mGame->UndoList().empty());
    Give(eITEM_TYPE::shuffle, 2);
    mGame->ClickItem(0);
    Settle();
    EXPECT_EQ(Item::Get(eITEM_TYPE::shuffle), INT(1));
    EXPECT_TRUE(mGame->UndoList().empty());
    EXPECT_EQ(mGame->TableauCards()[0].back(), Card(Up('C', 9)));
    EXPECT_EQ(mGame->TableauCards()[1].back(), Card(Up('H', 13)));
    EXPECT_EQ(mGame->FoundationCards()[0].size(), 3u);
    EXPECT_TRUE(mGame->TalonCards().empty()) << "the talon goes back into the stock";
    EXPECT_EQ(mGame->StockCards().size(), 4u);
    // The hidden faces are drawn from the same seven cards.
    std::multiset<int> hidden;
    for (CardObj* card : mGame->StockCards())
        hidden.insert(CardCode::Make(false, card->SuitType(), card->Number()));
    for (int c : {0, 1}) {
        for (CardObj* card : mGame->TableauCards()[c]) {
            if (!card->IsOpen()) hidden.insert(CardCode::Make(false, card->SuitType(), card->Number()));
        }
    }
    EXPECT_EQ(hidden, (std::multiset<int>{Down('S', 7), Down('H', 2), Down('D', 4), Down('D', 1),
                                          Down('C', 5), Down('H', 11), Down('S', 12)}));
    EXPECT_FALSE(mGame->ApplyUndo()) << "undo right after a shuffle fails";
    EXPECT_FALSE(mGame->IsInputLocked());
}

TEST_F(Items, AHintWithNothingToSuggestSaysSoAndSpendsNothing) {
    Level::Data deal = WithHiddenCard();
    deal.tableau[0] = {Up('S', 5)};
    Give(eITEM_TYPE::hint, 3);
    LayOut(deal);
    mGame->ClickItem(1);
    mApp.Step(20);
    EXPECT_EQ(Item::Get(eITEM_TYPE::hint), INT(3));
    EXPECT_EQ(ToastText(), Localize::Get(304));
    EXPECT_FALSE(mGame->IsHintRunning());
}

TEST_F(Items, AHintSlidesTheCardAndATapOnTheTablePutsItBack) {
    const engine::Vec2 origin = LayOutOneHint();
    mGame->ClickItem(1);
    EXPECT_EQ(Item::Get(eITEM_TYPE::hint), INT(0));
    ASSERT_TRUE(mGame->IsHintRunning());
    mApp.Step(30);
    EXPECT_GT(Card(Up('H', 5))->GetPos().Length(), 0.f);
    EXPECT_NE(Card(Up('H', 5))->GetPos().x, origin.x) << "half way to the foundation";
    mApp.Auto().TapAt({0, 0});
    EXPECT_FALSE(mGame->IsHintRunning());
    EXPECT_EQ(Card(Up('H', 5))->Parent(), mGame->TalonParent());
    EXPECT_NEAR(Card(Up('H', 5))->GetPos().x, origin.x, 1e-3);
    EXPECT_FALSE(mGame->IsInputLocked());
    // An empty count shows the plus marker instead.
    EXPECT_TRUE(mApp.Find("Game/Canvas/Bottom/Hint/Plus")->IsActiveSelf());
    EXPECT_FALSE(mApp.Find("Game/Canvas/Bottom/Hint/Count")->IsActiveSelf());
}

TEST_F(Items, UndoWithAnEmptyHistoryAndShuffleWithNothingLeftSayWhyAndSpendNothing) {
    Level::Data deal = WithHiddenCard();
    Give(eITEM_TYPE::undo, 2);
    Give(eITEM_TYPE::shuffle, 2);
    LayOut(deal);
    mGame->ClickItem(2);
    mApp.Step(20);
    EXPECT_EQ(ToastText(), Localize::Get(305));
    mGame->ClickItem(0);
    mApp.Step(20);
    EXPECT_EQ(ToastText(), Localize::Get(303));
    EXPECT_EQ(Item::Get(eITEM_TYPE::undo), INT(2));
    EXPECT_EQ(Item::Get(eITEM_TYPE::shuffle), INT(2));
    EXPECT_EQ(mApp.Find("Game/Canvas/Bottom/Undo/Count/Text")->DisplayText(), "2");
}

TEST_F(Items, AutoCompleteServesTheLowestFoundationFirst) {
    Level::Data deal;
    deal.foundation[0] = SuitRun('S', 9);
    deal.foundation[1] = SuitRun('H', 5);
    deal.foundation[2] = SuitRun('D', 3);
    deal.foundation[3] = SuitRun('C', 5);
    for (int n = 13; n >= 10; --n) deal.tableau[0].push_back(Up('S', n));
    for (int n = 13; n >= 6; --n) deal.tableau[1].push_back(Up('H', n));
    for (int n = 13; n >= 4; --n) deal.tableau[2].push_back(Up('D', n));
    for (int n = 13; n >= 6; --n) deal.tableau[3].push_back(Up('C', n));
    LayOut(deal);
    mGame->ClickAuto();
    auto* question = Popup::Find("PopupAutoComplete");
    ASSERT_NE(question, nullptr);
    question->ClickNext();
    mApp.Step(3);
    ASSERT_EQ(mGame->FoundationCards()[2].size(), 4u) << "the Four of diamonds first";
    EXPECT_EQ(mGame->FoundationCards()[1].size(), 5u);
    mApp.Step(400);
    for (const auto& pile : mGame->FoundationCards())
        EXPECT_TRUE(pile.empty()) << "all flew off after the win";
}

// The hint shows its move twice and ends by itself, leaving the table as it was.
TEST_F(Items, AHintShowsItsMoveTwiceThenTheTableIsAsItWas) {
    const engine::Vec2 origin = LayOutOneHint();
    ASSERT_EQ(mApp.Tap("Game/Canvas/Bottom/Hint"), "");
    ASSERT_TRUE(mGame->IsHintRunning());
    // Each showing: a one-second slide, a fifth of a second held, a tenth at rest.
    mApp.Step(60 * 13 / 10 + 10);
    EXPECT_TRUE(mGame->IsHintRunning()) << "the second showing";
    mApp.Step(60 * 13 / 10);
    EXPECT_FALSE(mGame->IsHintRunning());
    EXPECT_FALSE(mGame->IsInputLocked());
    EXPECT_EQ(Card(Up('H', 5))->Parent(), mGame->TalonParent());
    EXPECT_NEAR(Card(Up('H', 5))->GetPos().x, origin.x, 1e-3);
    EXPECT_EQ(mGame->TalonCards().back(), Card(Up('H', 5)));
}

// A touch during a hint ends it and does what it would have done on a quiet table.
TEST_F(Items, ATapDuringAHintEndsItAndReachesWhatItTouched) {
    const struct {
        const char* name;
        bool onStock;  // else on the hinted card's place
    } cases[] = {{"the hinted card goes home", false}, {"the stock draws", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::Vec2 origin = LayOutOneHint({Down('S', 9)});
        ASSERT_EQ(mApp.Tap("Game/Canvas/Bottom/Hint"), "");
        mApp.Step(30);  // half way through the slide
        ASSERT_TRUE(mGame->IsHintRunning());
        if (c.onStock) {
            ASSERT_EQ(mApp.Tap("Game/Canvas/Top/Table/Stock"), "");
        } else {
            mApp.Auto().TapAt(origin);
        }
        Settle();
        EXPECT_FALSE(mGame->IsHintRunning());
        if (c.onStock) {
            EXPECT_EQ(mGame->TalonCards().back(), Card(Up('S', 9)));
            EXPECT_EQ(mGame->FoundationCards()[1].size(), 4u);
        } else {
            EXPECT_EQ(mGame->FoundationCards()[1].back(), Card(Up('H', 5)));
        }
    }
}
