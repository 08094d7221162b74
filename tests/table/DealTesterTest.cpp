// The deal tester's pile operations and the order of its moves.
#include <gtest/gtest.h>

#include "DealCodes.h"
#include "model/Level.h"

using namespace deal_codes;

namespace {

Level::Data Empty() {
    Level::Data data;
    data.Clear();
    return data;
}

}  // namespace

TEST(DealTesterPiles, AnAceGoesOntoTheFirstEmptyFoundationWhateverItsSuit) {
    Level::Data data = Empty();
    data.foundation[0] = {Up(S, 1)};
    EXPECT_TRUE(data.FoundationCheckEnableLink(1, Down(H, 1)));
    EXPECT_EQ(data.foundation[1], std::vector<int>({Up(H, 1)}));  // added face up
    EXPECT_FALSE(data.FoundationCheckEnableLink(0, Up(C, 1)));    // not onto a card
    EXPECT_FALSE(data.FoundationCheckEnableLink(0, Up(C, 2)));    // wrong suit
    EXPECT_TRUE(data.FoundationCheckEnableLink(0, Up(S, 2)));
    EXPECT_FALSE(data.FoundationCheckEnableLink(2, 0));
}

TEST(DealTesterPiles, AKingGoesOnlyOntoAnEmptyColumn) {
    Level::Data data = Empty();
    data.tableau[0] = {Up(H, 12)};
    for (int g = 2; g < Level::TABLEAU_CNT; ++g) data.tableau[g] = {Up(D, 5)};
    EXPECT_FALSE(data.TableauCheckEnableLink(0, Up(S, 13)));
    EXPECT_FALSE(data.TableauCheckEnableLink(1, Up(S, 12)));  // only a King onto an empty column
    EXPECT_TRUE(data.TableauCheckEmptyLink(Up(S, 13)));       // first empty column is 1
    EXPECT_EQ(data.tableau[1], std::vector<int>({Up(S, 13)}));
    EXPECT_FALSE(data.TableauCheckEmptyLink(Up(C, 13)));  // no empty column left
}

TEST(DealTesterPiles, ACardNeverGoesOntoTheColumnThatHoldsIt) {
    Level::Data data = Empty();
    data.tableau[0] = {Up(H, 12), Up(S, 11)};
    data.tableau[1] = {Up(D, 12)};
    // As a single card: the column already holds this exact card.
    EXPECT_FALSE(data.TableauCheckEnableLink(0, Up(S, 11)));
    // As a run: never onto its own column.
    EXPECT_FALSE(data.TableauCheckEnableLinkToTableau(0, 0, 1, 1));
    EXPECT_TRUE(data.TableauCheckEnableLinkToTableau(1, 0, 1, 1));
    EXPECT_EQ(data.tableau[0].size(), 2u) << "the caller takes the run off its column";
}

TEST(DealTesterPiles, ARunGoesOnlyOntoAFaceUpCard) {
    Level::Data data = Empty();
    data.tableau[0] = {Up(S, 9), Up(H, 8)};
    data.tableau[1] = {Down(H, 10)};
    EXPECT_FALSE(data.TableauCheckEnableLinkToTableau(1, 0, 0, 2));
    data.tableau[1] = {Up(H, 10)};
    EXPECT_FALSE(data.TableauCheckEnableLinkToTableau(1, 0, 0, 3)) << "more cards than the column holds";
    EXPECT_TRUE(data.TableauCheckEnableLinkToTableau(1, 0, 0, 2));
    EXPECT_EQ(data.tableau[1], std::vector<int>({Up(H, 10), Up(S, 9), Up(H, 8)}));
}

TEST(DealTesterPiles, PoppingAColumnTopOpensTheCardBeneath) {
    Level::Data data = Empty();
    data.tableau[3] = {Down(S, 4), Down(D, 9), Up(C, 2)};
    data.TableauPop(3, Up(C, 2));
    EXPECT_EQ(data.tableau[3], std::vector<int>({Down(S, 4), Up(D, 9)}));
}

TEST(DealTesterPiles, TurningTheTalonBringsTheFirstDrawnCardOutFirst) {
    Level::Data data = Empty();
    data.stock = {Down(S, 3), Down(S, 2), Down(S, 1)};  // the last is drawn first
    for (int i = 0; i < 3; ++i) data.ClickStock();
    EXPECT_EQ(data.talon, std::vector<int>({Up(S, 1), Up(S, 2), Up(S, 3)}));
    data.ClickStock();  // stock empty: the talon turns
    EXPECT_TRUE(data.talon.empty());
    data.ClickStock();
    EXPECT_EQ(data.talon, std::vector<int>({Up(S, 1)}));
}

TEST(DealTesterOrder, AKingAtTheBottomOfAColumnIsNeverMovedToAnEmptyOne) {
    Level::Data data = Empty();
    data.tableau[0] = {Up(S, 13), Up(H, 12)};
    EXPECT_FALSE(data.CheckEnableMoveCard());
    EXPECT_EQ(data.tableau[0].size(), 2u);

    // The same King on a face-down card moves, and the card beneath turns over.
    data.tableau[0] = {Down(D, 4), Up(S, 13), Up(H, 12)};
    ASSERT_TRUE(data.CheckEnableMoveCard());
    EXPECT_EQ(data.tableau[0], std::vector<int>({Up(D, 4)}));
    EXPECT_EQ(data.tableau[1], std::vector<int>({Up(S, 13), Up(H, 12)}));
}

TEST(DealTesterOrder, ACardOnAFaceUpCardWaitsForTheColumnMovesBeforeGoingHome) {
    struct Case {
        const char* name;
        int beneathTwo;  // the card the 2 of spades lies on
        bool twoGoesFirst;
    };
    const Case cases[] = {
        {"on a face-up card: step 2 skips it, the run move of step 3 comes first", Up(H, 3), false},
        {"on a face-down card: step 2 sends it home first", Down(H, 3), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Level::Data data = Empty();
        data.foundation[0] = {Up(S, 1)};
        data.tableau[0] = {c.beneathTwo, Up(S, 2)};
        data.tableau[1] = {Down(C, 9), Up(D, 5)};
        data.tableau[2] = {Up(S, 6)};
        ASSERT_TRUE(data.CheckEnableMoveCard());
        EXPECT_EQ(data.foundation[0].size(), c.twoGoesFirst ? 2u : 1u);
        EXPECT_EQ(data.tableau[2].size(), c.twoGoesFirst ? 1u : 2u);
    }

    // With no column move left, step 4 sends the card on the face-up card home.
    Level::Data data = Empty();
    data.foundation[0] = {Up(S, 1)};
    data.tableau[0] = {Up(H, 3), Up(S, 2)};
    ASSERT_TRUE(data.CheckEnableMoveCard());
    EXPECT_EQ(data.foundation[0], std::vector<int>({Up(S, 1), Up(S, 2)}));
    EXPECT_EQ(data.tableau[0], std::vector<int>({Up(H, 3)}));
}

TEST(DealTesterOrder, ATalonAceGoesUpBeforeAnyColumnMove) {
    Level::Data data = Empty();
    data.talon = {Up(D, 7), Up(C, 1)};
    data.tableau[0] = {Down(C, 9), Up(D, 5)};
    data.tableau[1] = {Up(S, 6)};
    ASSERT_TRUE(data.CheckEnableMoveCard());
    EXPECT_EQ(data.foundation[0], std::vector<int>({Up(C, 1)}));
    EXPECT_EQ(data.talon, std::vector<int>({Up(D, 7)}));
}

TEST(DealTesterOrder, AFoundationCardComesBackOnlyToFreeALowestFaceUpCard) {
    Level::Data data = Empty();
    data.foundation[0] = {Up(D, 1), Up(D, 2), Up(D, 3)};
    data.tableau[0] = {Up(S, 4)};
    data.tableau[1] = {Down(H, 13), Up(C, 2)};
    ASSERT_TRUE(data.CheckEnableMoveCard());
    EXPECT_EQ(data.foundation[0], std::vector<int>({Up(D, 1), Up(D, 2)}));
    EXPECT_EQ(data.tableau[0], std::vector<int>({Up(S, 4), Up(D, 3)}));
    ASSERT_TRUE(data.CheckEnableMoveCard());  // and the freed card follows at once
    EXPECT_EQ(data.tableau[0], std::vector<int>({Up(S, 4), Up(D, 3), Up(C, 2)}));
    EXPECT_EQ(data.tableau[1], std::vector<int>({Up(H, 13)}));

    // Without a card to free, the 3 stays home.
    Level::Data still = Empty();
    still.foundation[0] = {Up(D, 1), Up(D, 2), Up(D, 3)};
    still.tableau[0] = {Up(S, 4)};
    EXPECT_FALSE(still.CheckEnableMoveCard());
}

TEST(DealTesterOrder, TheTalonTopGoesHomeFirstThenToAColumn) {
    Level::Data data = Empty();
    data.foundation[2] = {Up(H, 1)};
    data.tableau[4] = {Up(C, 3)};
    data.talon = {Up(H, 2)};
    ASSERT_TRUE(data.CheckEnableMoveCard());
    EXPECT_EQ(data.foundation[2].size(), 2u);
    data.talon = {Up(D, 2)};
    ASSERT_TRUE(data.CheckEnableMoveCard());
    EXPECT_EQ(data.tableau[4], std::vector<int>({Up(C, 3), Up(D, 2)}));
    data.talon = {Up(S, 13)};
    ASSERT_TRUE(data.CheckEnableMoveCard());
    EXPECT_EQ(data.tableau[0], std::vector<int>({Up(S, 13)}));
}

TEST(DealTesterClear, AcceptsADealWithNoColumnsAtOnceAndRejectsAStuckOne) {
    Level::Data none = Empty();
    EXPECT_TRUE(none.IsEnableClear());

    // The 2 of spades buries the only Ace and nothing can be drawn: stuck.
    Level::Data stuck = Empty();
    stuck.tableau[0] = {Down(S, 1), Up(S, 2)};
    stuck.stock = {Up(H, 9)};
    EXPECT_FALSE(stuck.IsEnableClear());

    Level::Data open = Empty();
    open.tableau[0] = {Down(S, 2), Up(S, 1)};
    EXPECT_TRUE(open.IsEnableClear());
}
