// Tables won only by moves that the pruning rules of the search of every line must keep: cards brought
// down from the foundations, cards put from the stock onto a column, columns emptied for a King. Each
// winning line is replayed with the table's rules.
#include <gtest/gtest.h>

#include "SolverFixture.h"
#include "solver/Solver.h"

using namespace solvertest;

namespace {

// The Ten of diamonds lies on the Queen of diamonds and the Nine, face down; it can only go onto a black
// Jack, and both lie on their foundations under a Queen and Kings. A Queen of each colour must come down
// before a black Jack can come down onto the red one: the black Queen waits for that move while she
// does, and no card that could go onto either Queen lies at a foundation's top.
SolverTable TwoWaitForTheJack() {
    SolverTable table;
    PutHome(table, 12, 8, 12, 13);
    table.tableau[0] = {Down(D, 11), Down(D, 9), Down(D, 12), Up(D, 10)};
    table.tableau[1] = {Up(S, 13)};
    table.tableau[2] = {Up(D, 13)};
    table.tableau[3] = {Up(H, 13)};
    return table;
}

// The Eight of hearts lies on the Seven it waits for; the black Nine it could go onto is the top of its
// foundation (the other lies face down), and that can only come down onto the Ten of diamonds from the
// stock (its only card), put onto the Jack of spades for it; the Ten cannot go home, as the Nine of diamonds
// lies face down too.
SolverTable NineFromTheFoundation() {
    SolverTable table;
    PutHome(table, 9, 8, 6, 8);
    table.tableau[0] = {Down(H, 13), Down(H, 12), Down(C, 13), Down(C, 12), Down(C, 11), Down(C, 10),
                        Down(C, 9),  Down(D, 9),  Down(H, 10), Down(H, 9),  Down(H, 7),  Up(H, 8)};
    table.tableau[1] = {Up(S, 11)};
    table.tableau[2] = {Down(D, 13), Down(D, 12), Down(D, 11), Down(H, 11),
                        Down(S, 13), Down(S, 12), Up(S, 10)};
    StockTheRest(table);
    return table;
}

// As above, but the Nine of diamonds is home, so the Ten can go home from the stock; the search sends
// it home and must bring it down again onto the Jack of spades for the Nine of spades.
SolverTable TenHomeAndBack() {
    SolverTable table = NineFromTheFoundation();
    table.foundation[1].push_back(Up(D, 9));
    std::erase(table.tableau[0], Down(D, 9));
    return table;
}

// As above, with the Ten of diamonds alone in a column of its own instead of in the stock.
SolverTable TenFromAColumn() {
    SolverTable table = TenHomeAndBack();
    table.stock.clear();
    table.tableau[3] = {Up(D, 10)};
    return table;
}

// Every column is taken, and the Sevens lie under the Kings of the other colour, the other two Kings face
// down beneath them: the Queen of hearts must leave her column for the King of spades, emptying hers,
// for that King, who heads his run over a face-down card, to move over and lay the Seven of hearts bare.
SolverTable KingOverTheSeven() {
    SolverTable table;
    PutHome(table, 6, 12, 6, 12);
    table.tableau[0] = {Down(D, 13), Down(H, 7), Up(S, 13)};
    table.tableau[1] = {Up(H, 12)};
    table.tableau[2] = {Down(C, 13), Down(S, 7), Up(H, 13)};
    table.tableau[3] = {Up(S, 12)};
    table.tableau[4] = {Up(H, 11)};
    table.tableau[5] = {Up(S, 11)};
    table.tableau[6] = {Up(H, 10)};
    StockTheRest(table);
    return table;
}

// As the Nine from the foundation, but the Ten of spades lies home on the Nine: the Ten of diamonds must
// go onto the Jack of spades while the Nine is still under the Ten, which can then come down onto the Jack
// of hearts (the only red Jack face up) for the Nine to come down onto the Ten of diamonds.
SolverTable NineUnderTheTen() {
    SolverTable table;
    PutHome(table, 10, 8, 6, 8);
    table.tableau[0] = NineFromTheFoundation().tableau[0];
    table.tableau[1] = {Up(S, 11)};
    table.tableau[2] = {Down(D, 13), Down(D, 12), Down(D, 11), Down(S, 13), Down(S, 12), Up(H, 11)};
    StockTheRest(table);
    return table;
}

struct PruningCase {
    const char* name;
    SolverTable (*make)();
};

const PruningCase PRUNING_CASES[] = {
    {"two wait for the Jack", TwoWaitForTheJack}, {"Nine from the foundation", NineFromTheFoundation},
    {"Ten home and back", TenHomeAndBack},        {"Ten from a column", TenFromAColumn},
    {"King over the Seven", KingOverTheSeven},    {"Nine under the Ten", NineUnderTheTen},
};

}  // namespace

TEST(PruningTest, TablesWonOnlyByMovesThatThePruningMustKeepAreWon) {
    for (const auto& known : PRUNING_CASES) {
        const SolverTable table = known.make();
        for (const int draw : {DRAW_ONE, DRAW_THREE}) {
            SCOPED_TRACE(std::string(known.name) + ", draw " + std::to_string(draw));
            // The search of every line alone, where the pruning rules are.
            SolveLimits fullOnly;
            fullOnly.narrowShare = 0.0;
            const SolveReport report = Solve(table, draw, fullOnly);
            ASSERT_EQ(report.result, eSOLVE_RESULT::won);
            EXPECT_EQ(ReplayLine(table, draw, report.line), "");
        }
    }
}
