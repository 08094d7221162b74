// Runs on twin hosts: positions that differ only in which of two twins carries which run are keyed as one,
// and no others.
#include <gtest/gtest.h>

#include <string>

#include "SolverFixture.h"
#include "solver/Position.h"
#include "solver/TwinRuns.h"

using namespace solvertest;
using namespace solver;

namespace {

// A Seven of each black suit over a face-down King, each under a run of a red Six, a black Five and a red
// Four; the cards of the runs are given from the Six up.
SolverTable TwoRuns(std::vector<int> _first, std::vector<int> _second) {
    SolverTable table;
    PutHome(table, 2, 2, 2, 2);
    table.tableau[0] = {Down(H, 13), Up(C, 7)};
    table.tableau[1] = {Down(D, 13), Up(S, 7)};
    for (const int card : _first) table.tableau[0].push_back(card);
    for (const int card : _second) table.tableau[1].push_back(card);
    StockTheRest(table);
    return table;
}

struct TwinRunsCase {
    const char* name;
    SolverTable first;
    SolverTable second;
    bool sameKey;
};

std::vector<TwinRunsCase> Cases() {
    const int h6 = Up(H, 6), d6 = Up(D, 6), s5 = Up(S, 5), c5 = Up(C, 5), d4 = Up(D, 4), h4 = Up(H, 4);
    const auto table = TwoRuns({h6, s5, d4}, {d6, c5, h4});
    std::vector<TwinRunsCase> cases = {
        {"the Fours traded on the Fives", table, TwoRuns({h6, s5, h4}, {d6, c5, d4}), true},
        {"the Fives and what lies on them traded on the Sixes", table, TwoRuns({h6, c5, h4}, {d6, s5, d4}),
         true},
        {"traded on the Sixes and on the Fives", table, TwoRuns({h6, c5, d4}, {d6, s5, h4}), true},
        {"the Sixes traded on the Sevens", table, TwoRuns({d6, c5, h4}, {h6, s5, d4}), true},
        {"a run of one card traded for one of two", TwoRuns({h6, s5, d4, Up(C, 3)}, {d6, c5, h4}),
         TwoRuns({h6, s5, h4}, {d6, c5, d4, Up(C, 3)}), true},
        {"a Four moved off its Five", table, TwoRuns({h6, s5}, {d6, c5, h4}), false},
    };
    // A Five face down is no host: the Four on it is its column's first face-up card and turns it over.
    const auto overFaceDown = [&](int _onTheClub, int _onTheSpade) {
        SolverTable table;
        PutHome(table, 2, 2, 2, 2);
        table.tableau[0] = {Down(H, 13), Up(C, 7), h6, c5, _onTheClub};
        table.tableau[1] = {Down(D, 13), Down(S, 5), _onTheSpade};
        StockTheRest(table);
        return table;
    };
    cases.push_back(
        {"a Four traded onto a face-down Five", overFaceDown(h4, d4), overFaceDown(d4, h4), false});
    return cases;
}

}  // namespace

TEST(TwinRunsTest, RunsTradedOnTwinHostsAreKeyedAsOne) {
    for (const auto& known : Cases()) {
        for (const int draw : {DRAW_ONE, DRAW_THREE}) {
            SCOPED_TRACE(std::string(known.name) + ", draw " + std::to_string(draw));
            const PositionKey first = OrderedKey(FromTable(known.first), draw);
            const PositionKey second = OrderedKey(FromTable(known.second), draw);
            EXPECT_EQ(first == second, known.sameKey);
        }
    }
}

TEST(TwinRunsTest, OrderingKeepsEveryColumnARunAndSettlesAtOnce) {
    for (const auto& known : Cases()) {
        SCOPED_TRACE(known.name);
        Position position = FromTable(known.second);
        OrderTwinRuns(position);
        const Position ordered = position;
        EXPECT_FALSE(OrderTwinRuns(position));
        for (int c = 0; c < COLUMNS; ++c) {
            for (int i = ordered.faceDown[c] + 1; i < ordered.length[c]; ++i) {
                const CardId lower = ordered.column[c][i];
                const CardId upper = ordered.column[c][i - 1];
                EXPECT_EQ(RankOf(lower) + 1, RankOf(upper));
                EXPECT_NE(IsRed(SuitOf(lower)), IsRed(SuitOf(upper)));
            }
        }
    }
}
