// What a player feels at the table: where a tapped card goes, what a tap and a drag score, and which
// drops are refused with a shake and the refusal sound.
#include "TableFixture.h"

using namespace table_test;

namespace {

class Input : public TableTest {};

}  // namespace

TEST_F(Input, ATalonCardThatFitsAFoundationAndAColumnGoesToTheFoundation) {
    Level::Data deal;
    deal.foundation[0] = SuitRun('H', 6);
    deal.tableau[2] = {Down('S', 2), Up('C', 8)};
    deal.talon = {Up('H', 7)};
    LayOut(deal);
    TapCard(Up('H', 7));
    EXPECT_EQ(mGame->FoundationCards()[0].size(), 7u);
    EXPECT_EQ(mGame->TableauCards()[2].size(), 2u);
    EXPECT_EQ(mGame->Score(), 100);
}

TEST_F(Input, TappingAFaceUpCardMidColumnMovesTheWholeRun) {
    Level::Data deal;
    deal.tableau[0] = {Down('S', 1), Up('D', 9), Up('C', 8), Up('H', 7)};
    deal.tableau[4] = {Up('S', 10)};
    LayOut(deal);
    TapCard(Up('D', 9));
    EXPECT_EQ(Codes(mGame->TableauCards()[4]),
              (std::vector<int>{Up('S', 10), Up('D', 9), Up('C', 8), Up('H', 7)}));
    EXPECT_EQ(mGame->TableauCards()[0].size(), 1u);
    EXPECT_TRUE(Card(Up('S', 1))->IsOpen()) << "the card beneath the run turns over";
    EXPECT_EQ(mGame->Score(), 0);
}

TEST_F(Input, ARunWhoseHeadFitsNowhereShakesWithTheRefusalSound) {
    Level::Data deal;
    deal.tableau[0] = {Down('S', 1), Up('D', 9), Up('C', 8)};
    deal.tableau[1] = {Down('S', 2), Up('H', 10)};
    LayOut(deal);
    const int refusals = PlayCount("se_wrong00");
    TapCard(Up('D', 9));
    EXPECT_EQ(mGame->TableauCards()[0].size(), 3u);
    EXPECT_EQ(PlayCount("se_wrong00"), refusals + 1);
    EXPECT_TRUE(mGame->UndoList().empty());
}

TEST_F(Input, TheTalonCardOntoAColumnScoresAHundredByTapAndNothingByDrag) {
    Level::Data deal;
    deal.tableau[1] = {Down('S', 2), Up('S', 9)};
    deal.tableau[3] = {Down('S', 3), Up('C', 9)};
    deal.talon = {Up('D', 8), Up('H', 8)};
    LayOut(deal);
    TapCard(Up('H', 8));
    EXPECT_EQ(mGame->Score(), 100);
    EXPECT_EQ(mGame->TableauCards()[1].back(), Card(Up('H', 8)));
    DragCard(Up('D', 8), mGame->TableauCards()[3].back()->GetPos() + engine::Vec2{0, -0.45f});
    EXPECT_EQ(mGame->TableauCards()[3].back(), Card(Up('D', 8)));
    EXPECT_EQ(mGame->Score(), 100) << "a drag from the talon to a column scores 0";
}

TEST_F(Input, ARunDroppedOnAFoundationComesBackEvenWhenItsHeadWouldFit) {
    Level::Data deal;
    deal.foundation[2] = SuitRun('D', 8);
    deal.tableau[5] = {Down('S', 4), Up('D', 9), Up('S', 8)};
    LayOut(deal);
    const engine::Vec2 start = Card(Up('D', 9))->GetPos();
    const int refusals = PlayCount("se_wrong00");
    DragCard(Up('D', 9), mGame->FoundationParent(2)->WorldPosition());
    EXPECT_EQ(mGame->FoundationCards()[2].size(), 8u);
    EXPECT_EQ(mGame->TableauCards()[5].size(), 3u);
    EXPECT_NEAR(Card(Up('D', 9))->GetPos().y, start.y, 1e-3);
    EXPECT_NEAR(Card(Up('S', 8))->GetPos().y, start.y - 0.45f, 1e-3);
    EXPECT_EQ(Card(Up('S', 8))->Parent(), mGame->TableauParent(5));
    EXPECT_EQ(PlayCount("se_wrong00"), refusals + 1);
}

TEST_F(Input, ADropOnItsOwnColumnIsRefused) {
    Level::Data deal;
    deal.tableau[3] = {Down('S', 4), Up('H', 6)};
    deal.tableau[4] = {Up('C', 7)};
    LayOut(deal);
    const engine::Vec2 start = Card(Up('H', 6))->GetPos();
    const int refusals = PlayCount("se_wrong00");
    DragCard(Up('H', 6), start + engine::Vec2{0.1f, 0.05f});
    EXPECT_EQ(mGame->TableauCards()[3].size(), 2u);
    EXPECT_NEAR(Card(Up('H', 6))->GetPos().x, start.x, 1e-3);
    EXPECT_EQ(PlayCount("se_wrong00"), refusals + 1);
    EXPECT_TRUE(mGame->UndoList().empty());
}

TEST_F(Input, ADragOntoTheCardAtTheBottomOfALongColumnLandsThere) {
    Level::Data deal;
    deal.tableau[0] = {Down('S', 4), Up('S', 13), Up('H', 12), Up('C', 11), Up('D', 10), Up('S', 9)};
    deal.talon = {Up('H', 8)};
    LayOut(deal);
    DragCard(Up('H', 8), Card(Up('S', 9))->GetPos() + engine::Vec2{0, -0.3f});
    EXPECT_EQ(mGame->TableauCards()[0].back(), Card(Up('H', 8)));
}
