// What a player feels at the table: where a tapped card goes, what a tap and a drag score, and which
// drops are refused with a shake and the refusal sound.
#include "TableFixture.h"
#include "engine/Input.h"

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

// The dragged cards stay under the finger, from the first touch to the release, and the drop is
// judged where the finger lets go: a run let go right on a far column lands there.
TEST_F(Input, ADraggedRunStaysUnderTheFingerAndLandsWhereItIsLetGo) {
    Level::Data deal;
    deal.tableau[0] = {Down('S', 4), Up('D', 9), Up('C', 8)};
    deal.tableau[6] = {Down('H', 2), Up('S', 10)};
    LayOut(deal);
    const engine::Vec2 grab = Card(Up('D', 9))->GetPos() + engine::Vec2{0.2f, VISIBLE_STRIP};
    const engine::Vec2 offset = Card(Up('D', 9))->GetPos() - grab;
    const engine::Vec2 target = mGame->TableauGetNextPos(6);
    auto& input = engine::Input::Main();
    auto& engine = mApp.Engine();
    input.PointerMove(engine.WorldToRender(grab));
    input.PointerDown(engine.WorldToRender(grab));
    mApp.Step();
    constexpr int STEPS = 10;
    for (int i = 1; i <= STEPS; ++i) {
        const engine::Vec2 finger = engine::Vec2::Lerp(grab, target - offset, static_cast<float>(i) / STEPS);
        input.PointerMove(engine.WorldToRender(finger));
        mApp.Step();
        const engine::Vec2 card = Card(Up('D', 9))->GetPos();
        EXPECT_NEAR(card.x - finger.x, offset.x, 0.02f) << "step " << i;
        EXPECT_NEAR(card.y - finger.y, offset.y, 0.02f) << "step " << i;
    }
    input.PointerUp(engine.WorldToRender(target - offset));
    Settle();
    EXPECT_EQ(Codes(mGame->TableauCards()[6]),
              (std::vector<int>{Down('H', 2), Up('S', 10), Up('D', 9), Up('C', 8)}));
    EXPECT_EQ(mGame->TableauCards()[0].size(), 1u);
}
