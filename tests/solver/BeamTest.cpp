// The beam search for a win: its lines replay on the table, it agrees with the solver, it never says lost.
#include <gtest/gtest.h>

#include "SolverFixture.h"
#include "solver/Beam.h"
#include "solver/Solver.h"
#include "solver/TableMove.h"

using namespace solvertest;

namespace {

constexpr int WIDTH = 500;
constexpr int64_t BEAM_NODES = 400'000;

BeamLimits Limits(uint64_t _seed = 0) {
    BeamLimits limits;
    limits.width = WIDTH;
    limits.maxNodes = BEAM_NODES;
    limits.seed = _seed;
    return limits;
}

}  // namespace

TEST(BeamTest, WinsReplayOnTheTableAndNeverContradictTheSolver) {
    SolveLimits solverLimits;
    solverLimits.maxNodes = 200'000;
    int won = 0;
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        const SolverTable table = FullRandomDeal(seed);
        for (const int draw : {DRAW_ONE, DRAW_THREE}) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", draw " + std::to_string(draw));
            const SolveReport beam = FindWinByBeam(table, draw, Limits(seed));
            const SolveReport solver = Solve(table, draw, solverLimits);
            ASSERT_NE(beam.result, eSOLVE_RESULT::lost);
            if (beam.result != eSOLVE_RESULT::won) continue;
            ++won;
            EXPECT_NE(solver.result, eSOLVE_RESULT::lost);
            EXPECT_EQ(ReplayLine(table, draw, beam.line), "");
        }
    }
    EXPECT_GE(won, 14);
}

// Every card is home but the hearts, which lie in the stock with the Ace drawn first: three to a tap, the
// Ace comes within reach only once black Kings and Queens come down from their foundations to take hearts.
TEST(BeamTest, BringsCardsBackFromTheFoundationsWhenThatWins) {
    SolverTable table{};
    PutHome(table, 13, 13, 0, 13);
    StockTheRest(table, {Down(H, 1), Down(H, 5), Down(H, 2), Down(H, 6), Down(H, 7), Down(H, 3), Down(H, 8),
                         Down(H, 9), Down(H, 4), Down(H, 10), Down(H, 11), Down(H, 12), Down(H, 13)});
    const SolveReport report = FindWinByBeam(table, DRAW_THREE, Limits());
    ASSERT_EQ(report.result, eSOLVE_RESULT::won);
    EXPECT_EQ(ReplayLine(table, DRAW_THREE, report.line), "");
}

TEST(BeamTest, StopsAtItsBudgetUndecided) {
    BeamLimits limits = Limits();
    limits.maxNodes = 10;
    for (uint32_t seed = 1; seed <= 3; ++seed) {
        const SolveReport report = FindWinByBeam(FullRandomDeal(seed), DRAW_ONE, limits);
        EXPECT_EQ(report.result, eSOLVE_RESULT::undecided);
        EXPECT_LE(report.nodes, limits.maxNodes);
    }
}
