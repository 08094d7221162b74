// The live piles: where the rules let a card go, the stock and talon, uncovering, runs, and a long
// random walk of legal moves that must keep every card in play exactly once.
#include <algorithm>
#include <set>

#include "TableFixture.h"
#include "engine/Random.h"

using namespace table_test;

namespace {

class Piles : public TableTest {};

}  // namespace

TEST_F(Piles, AKingGoesOnlyOntoAnEmptyColumnAndNothingElseDoes) {
    Level::Data deal;
    deal.tableau[0] = {};
    deal.tableau[1] = {Up('D', 9)};
    deal.talon = {Up('H', 13), Up('S', 12)};
    LayOut(deal);
    CardObj* queen = Card(Up('S', 12));
    CardObj* king = Card(Up('H', 13));
    EXPECT_FALSE(mGame->TableauCheckEnableLink(0, queen, false, false)) << "a Queen onto an empty column";
    EXPECT_FALSE(mGame->TableauCheckEmptyLink(0, queen, false, false));
    EXPECT_FALSE(mGame->TableauCheckEnableLink(1, king, false, false)) << "a King onto a Nine";
    EXPECT_TRUE(mGame->TableauCheckEnableLink(0, king, false, false));
    EXPECT_TRUE(mGame->TableauCheckEnableLink(king, false, false));
}

TEST_F(Piles, AnAceGoesOntoTheFirstEmptyFoundationWhateverItsSuit) {
    Level::Data deal;
    deal.foundation[0] = SuitRun('S', 2);
    deal.talon = {Up('H', 1)};
    LayOut(deal);
    CardObj* ace = Card(Up('H', 1));
    EXPECT_FALSE(mGame->FoundationCheckEnableLink(0, ace, false, false));
    ASSERT_TRUE(mGame->FoundationCheckEnableLink(ace, true, true));
    Settle();
    EXPECT_EQ(mGame->FoundationCards()[1].size(), 1u) << "the first empty foundation is 1";
    EXPECT_EQ(ace->Parent(), mGame->FoundationParent(1));
    EXPECT_TRUE(mGame->TalonCards().empty());
}

TEST_F(Piles, ACardNeverGoesOntoItsOwnColumn) {
    Level::Data deal;
    deal.tableau[2] = {Up('S', 9), Up('H', 8)};
    deal.tableau[3] = {Up('C', 9)};
    LayOut(deal);
    CardObj* eight = Card(Up('H', 8));
    EXPECT_FALSE(mGame->TableauCheckEnableLink(2, eight, false, false));
    EXPECT_FALSE(mGame->TableauCheckEnableLinkToTableau(2, 2, 1, 1, false, false));
    // The first column that takes it is the other Nine's.
    ASSERT_TRUE(mGame->TableauCheckEnableLink(eight, true, true));
    Settle();
    EXPECT_EQ(Codes(mGame->TableauCards()[3]), (std::vector<int>{Up('C', 9), Up('H', 8)}));
}

TEST_F(Piles, DrawingThreeWithTwoLeftDrawsTwoFannedWithTheLastDrawnAtTheAnchor) {
    Level::Data deal;
    deal.stock = {Down('S', 4), Down('D', 7)};  // the Seven is on top
    LayOut(deal, 1);
    TapStock();
    EXPECT_TRUE(mGame->StockCards().empty());
    ASSERT_EQ(Codes(mGame->TalonCards()), (std::vector<int>{Up('D', 7), Up('S', 4)}));
    const engine::Vec2 anchor = mGame->TalonParent()->WorldPosition();
    EXPECT_NEAR(Card(Up('S', 4))->GetPos().x, anchor.x, 1e-3);
    EXPECT_NEAR(Card(Up('D', 7))->GetPos().x, anchor.x - 0.45f, 1e-3) << "the first drawn one step left";
    EXPECT_FALSE(Card(Up('S', 4))->IsButtonLocked());
    EXPECT_TRUE(Card(Up('D', 7))->IsButtonLocked()) << "only the talon's top takes touches";
}

TEST_F(Piles, TurningATalonOf24PutsAllBackFaceDownAndTheFirstDrawnComesFirstAgain) {
    Level::Data deal;
    for (int n = 1; n <= 12; ++n) {
        deal.stock.push_back(Down('S', n));
        deal.stock.push_back(Down('H', n));
    }
    deal.tableau[6] = {Down('C', 2), Up('D', 13)};  // a face-down card keeps the auto-complete question away
    LayOut(deal);
    const int firstDrawn = CardCode::Opened(deal.stock.back());
    for (int i = 0; i < 24; ++i) mGame->ClickStock();
    Settle();
    ASSERT_EQ(mGame->TalonCards().size(), 24u);
    TapStock();
    ASSERT_EQ(mGame->StockCards().size(), 24u);
    EXPECT_TRUE(mGame->TalonCards().empty());
    for (CardObj* card : mGame->StockCards()) {
        EXPECT_FALSE(card->IsOpen());
        EXPECT_TRUE(card->IsButtonLocked());
        EXPECT_EQ(card->LinkStatus, eLINK_STATUS::stock);
    }
    TapStock();
    ASSERT_EQ(mGame->TalonCards().size(), 1u);
    EXPECT_EQ(CardCode::Make(mGame->TalonCards().back()->GetCard()), firstDrawn);
}

TEST_F(Piles, TakingTheLastCardOffAFaceDownCardTurnsItOver) {
    Level::Data deal;
    deal.foundation[0] = SuitRun('C', 4);
    deal.tableau[1] = {Down('D', 11), Up('C', 5)};
    LayOut(deal);
    CardObj* jack = Card(Up('D', 11));
    ASSERT_FALSE(jack->IsOpen());
    ASSERT_TRUE(jack->IsButtonLocked());
    ASSERT_TRUE(mGame->FoundationCheckEnableLink(Card(Up('C', 5)), true, true));
    Settle();
    EXPECT_TRUE(jack->IsOpen());
    EXPECT_FALSE(jack->IsButtonLocked());
}

TEST_F(Piles, ARunMovedFromIndexZeroLeavesItsColumnEmpty) {
    Level::Data deal;
    deal.tableau[0] = {Up('H', 13), Up('S', 12), Up('D', 11)};
    LayOut(deal);
    ASSERT_TRUE(mGame->TableauCheckEnableLinkToTableau(0, 0, 3, true, true));
    Settle();
    EXPECT_TRUE(mGame->TableauCards()[0].empty());
    EXPECT_EQ(Codes(mGame->TableauCards()[1]), (std::vector<int>{Up('H', 13), Up('S', 12), Up('D', 11)}));
    for (int i = 0; i < 3; ++i) {
        const engine::Vec2 expected = mGame->TableauParent(1)->WorldPosition() + engine::Vec2{0, -0.45f * i};
        const engine::Vec2 actual = mGame->TableauCards()[1][i]->GetPos();
        EXPECT_NEAR(actual.y, expected.y, 1e-3) << i;
        EXPECT_EQ(mGame->TableauCards()[1][i]->Parent(), mGame->TableauParent(1));
    }
}

// Random legal moves on packaged deals, with undos mixed in: every card stays in play exactly once, in
// the pile its kind names, under that pile's anchor, and no face-down card lies on a face-up one.
TEST_F(Piles, RandomLegalMovesKeepEveryCardOnceAndFaceDownCardsBeneath) {
    auto& random = engine::Random::Shared();
    random.Seed(20260105);
    const int deals[] = {1001, 1077, 1234, 1499};
    for (const int id : deals) {
        LayOut(LevelFile::Load(id), id % 2);
        for (int step = 0; step < 70; ++step) {
            struct Move {
                int kind, a, b, c;
            };
            std::vector<Move> moves{{0, 0, 0, 0}};
            CardObj* talon = mGame->TalonGetTail();
            for (int g = 0; g < 4; ++g) {
                if (talon && mGame->FoundationCheckEnableLink(g, talon, false, false))
                    moves.push_back({1, g, 0, 0});
                for (int c = 0; c < 7; ++c) {
                    CardObj* top = mGame->TableauGetTail(c);
                    if (top && mGame->FoundationCheckEnableLink(g, top, false, false))
                        moves.push_back({2, g, c, 0});
                    CardObj* home = mGame->FoundationGetTail(g);
                    if (home && mGame->TableauCheckEnableLink(c, home, false, false))
                        moves.push_back({5, g, c, 0});
                }
            }
            for (int c = 0; c < 7; ++c) {
                if (talon && mGame->TableauCheckEnableLink(c, talon, false, false))
                    moves.push_back({3, c, 0, 0});
                const auto& column = mGame->TableauCards()[c];
                for (int i = 0; i < static_cast<int>(column.size()); ++i) {
                    if (!column[i]->IsOpen()) continue;
                    for (int d = 0; d < 7; ++d) {
                        const int count = static_cast<int>(column.size()) - i;
                        if (mGame->TableauCheckEnableLinkToTableau(d, c, i, count, false, false)) {
                            moves.push_back({4, d, c, i});
                        }
                    }
                }
            }
            if (!mGame->UndoList().empty()) moves.push_back({6, 0, 0, 0});
            const Move move = moves[random.Range(0, static_cast<int>(moves.size()))];
            switch (move.kind) {
                case 0:
                    mGame->ClickStock();
                    break;
                case 1:
                    mGame->FoundationCheckEnableLink(move.a, talon, true, true);
                    break;
                case 2:
                    mGame->FoundationCheckEnableLink(move.a, mGame->TableauGetTail(move.b), true, true);
                    break;
                case 3:
                    mGame->TableauCheckEnableLink(move.a, talon, true, true);
                    break;
                case 4: {
                    const int count = static_cast<int>(mGame->TableauCards()[move.b].size()) - move.c;
                    mGame->TableauCheckEnableLinkToTableau(move.a, move.b, move.c, count, true, true);
                    break;
                }
                case 5:
                    mGame->TableauCheckEnableLink(move.b, mGame->FoundationGetTail(move.a), true, true);
                    break;
                case 6:
                    mGame->ApplyUndo();
                    break;
            }
            Settle();

            std::set<CardObj*> seen;
            size_t total = 0;
            auto check = [&](const std::vector<CardObj*>& _pile, eLINK_STATUS _kind, engine::Node* _anchor) {
                for (CardObj* card : _pile) {
                    seen.insert(card);
                    ++total;
                    EXPECT_EQ(card->LinkStatus, _kind) << "deal " << id << " step " << step;
                    EXPECT_EQ(card->Parent(), _anchor) << "deal " << id << " step " << step;
                }
            };
            for (int g = 0; g < 4; ++g)
                check(mGame->FoundationCards()[g], eLINK_STATUS::foundations, mGame->FoundationParent(g));
            for (int c = 0; c < 7; ++c) {
                const auto& column = mGame->TableauCards()[c];
                check(column, eLINK_STATUS::tableau, mGame->TableauParent(c));
                bool faceUpSeen = false;
                for (const CardObj* card : column) {
                    if (card->IsOpen()) faceUpSeen = true;
                    EXPECT_FALSE(faceUpSeen && !card->IsOpen())
                        << "deal " << id << " step " << step << " column " << c;
                    EXPECT_EQ(card->IsButtonLocked(), !card->IsOpen());
                }
            }
            check(mGame->TalonCards(), eLINK_STATUS::talon, mGame->TalonParent());
            check(mGame->StockCards(), eLINK_STATUS::stock, mGame->StockParent());
            ASSERT_EQ(total, 52u) << "deal " << id << " step " << step;
            ASSERT_EQ(seen.size(), 52u) << "deal " << id << " step " << step;
            std::set<int> faces;
            for (CardObj* card : mGame->Cards())
                faces.insert(card->SuitType() == eSUIT_TYPE::none
                                 ? 0
                                 : CardCode::Make(false, card->SuitType(), card->Number()));
            ASSERT_EQ(faces.size(), 52u);
        }
    }
}
