// Three to a tap, which positions are passed over as below one already met: the same cards with the
// talon's top where stock taps alone lead from the one met.
#include <gtest/gtest.h>

#include "SolverFixture.h"
#include "solver/Dominance.h"
#include "solver/Position.h"
#include "solver/SeenTable.h"
#include "solver/Waits.h"

using namespace solvertest;
using namespace solver;

namespace {

constexpr size_t TABLE_BYTES = size_t{1} << 20;

// Ten cards in the stock and talon: the talon's top at 0, 3, 6, 9 or 10 cards lies on the turned talon's
// cycle, at 1, 4, 7 and at 2, 5, 8 on the two chains of taps that lead onto it.
SolverTable TenInTheStock() {
    SolverTable table;
    PutHome(table, 13, 13, 7, 5);
    table.tableau[0] = {Down(H, 13), Up(C, 13)};
    table.tableau[1] = {Down(C, 11), Up(H, 12)};
    StockTheRest(table);
    return table;
}

PositionKey KeyWithTalon(const SolverTable& _table, int _drawn) {
    Position position = FromTable(_table);
    position.drawn = static_cast<uint8_t>(_drawn);
    return position.Key(DRAW_THREE);
}

struct DominanceCase {
    int seen;
    int met;
    bool passedOver;
};

const DominanceCase DOMINANCE_CASES[] = {
    {1, 4, true},  {1, 7, true},  {2, 8, true},  {5, 10, true}, {8, 3, true},  {4, 6, true},
    {4, 1, false}, {7, 4, false}, {1, 2, false}, {2, 4, false}, {5, 7, false}, {9, 1, false},
    {0, 5, false}, {3, 3, false}, {6, 0, false}, {2, 7, false}, {4, 8, false},
};

}  // namespace

TEST(DominanceTest, APositionIsPassedOverExactlyWhenTapsLeadToItFromOneMet) {
    const SolverTable table = TenInTheStock();
    ASSERT_EQ(FromTable(table).sequenceLength, 10);
    for (const auto& known : DOMINANCE_CASES) {
        SCOPED_TRACE("seen " + std::to_string(known.seen) + ", met " + std::to_string(known.met));
        SeenTable seen(TABLE_BYTES);
        seen.Insert(KeyWithTalon(table, known.seen));
        EXPECT_EQ(TalonDominated(KeyWithTalon(table, known.met), 10, seen), known.passedOver);
    }
}

TEST(DominanceTest, OnlyTheSameCardsAndWaitsCount) {
    const SolverTable table = TenInTheStock();
    SolverTable another = table;
    another.foundation[3].push_back(Up(C, 6));
    std::erase(another.stock, Down(C, 6));
    SeenTable seen(TABLE_BYTES);
    seen.Insert(KeyWithTalon(another, 1));
    EXPECT_FALSE(TalonDominated(KeyWithTalon(another, 1), 9, seen));
    // The same cards but one more of them in the stock: not the position seen.
    EXPECT_FALSE(TalonDominated(KeyWithTalon(table, 4), 10, seen));
    EXPECT_TRUE(TalonDominated(KeyWithTalon(another, 4), 9, seen));
    // A card brought down waiting for its use in one and not in the other.
    Waits waits;
    waits.card[0] = static_cast<CardId>(2 * RANKS + 6);
    EXPECT_FALSE(TalonDominated(WithWaits(KeyWithTalon(another, 4), waits), 9, seen));
    seen.Insert(WithWaits(KeyWithTalon(another, 2), waits));
    EXPECT_TRUE(TalonDominated(WithWaits(KeyWithTalon(another, 5), waits), 9, seen));
    EXPECT_FALSE(TalonDominated(KeyWithTalon(another, 5), 9, seen));
}
