// The deadlock proof: deadlocked hand-made tables and near misses that are won, and no position on a
// line the solver wins ever called deadlocked.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "ReferencePlay.h"
#include "SolverFixture.h"
#include "engine/Random.h"
#include "solver/Deadlock.h"
#include "solver/Position.h"
#include "solver/Solver.h"

using namespace solvertest;

namespace {

// The Jack of spades lies on the Ten of spades and both red Queens: it can never move.
SolverTable JackOverItsWay() {
    SolverTable table;
    PutHome(table, 9, 11, 11, 13);
    table.tableau[0] = {Down(S, 10), Down(H, 12), Down(D, 12), Up(S, 11)};
    StockTheRest(table);
    return table;
}

// As above, but the Queen of diamonds waits on the talon for a King to be laid in an empty column.
SolverTable HostOnTheTalon() {
    SolverTable table;
    PutHome(table, 9, 11, 11, 13);
    table.tableau[0] = {Down(S, 10), Down(H, 12), Up(S, 11)};
    StockTheRest(table);
    std::erase(table.stock, Down(D, 12));
    table.talon = {Up(D, 12)};
    return table;
}

// One host lies beneath the Jack, the other at the top of a column of its own.
SolverTable OneHostFree() {
    SolverTable table;
    PutHome(table, 9, 11, 11, 13);
    table.tableau[0] = {Down(S, 10), Down(H, 12), Up(S, 11)};
    table.tableau[1] = {Up(D, 12)};
    StockTheRest(table);
    return table;
}

// Both hosts lie beneath the Jack, but the Ten of spades is in the stock and takes it home.
SolverTable PredecessorFree() {
    SolverTable table;
    PutHome(table, 9, 11, 11, 13);
    table.tableau[0] = {Down(H, 12), Down(D, 12), Up(S, 11)};
    StockTheRest(table);
    return table;
}

// The Jack lies face up on the Queen of diamonds, which can carry it onto a King from the stock.
SolverTable CarriedByItsHost() {
    SolverTable table;
    PutHome(table, 9, 11, 11, 13);
    table.tableau[0] = {Down(S, 10), Down(H, 12), Up(D, 12), Up(S, 11)};
    StockTheRest(table);
    return table;
}

// Two columns hold each other: each Jack needs the Queen of hearts, under the Jack of clubs, the Queen of
// diamonds, under the Jack of spades, or its own Ten, under the Jack of spades or itself.
SolverTable JacksHoldEachOther() {
    SolverTable table;
    PutHome(table, 9, 11, 11, 9);
    table.tableau[0] = {Down(S, 10), Down(D, 12), Down(C, 10), Up(S, 11)};
    table.tableau[1] = {Down(H, 12), Up(C, 11)};
    StockTheRest(table);
    return table;
}

// As above, but the Queen of hearts is in the stock, so the Jack of clubs can leave for her.
SolverTable JacksWithAQueenFree() {
    SolverTable table;
    PutHome(table, 9, 11, 11, 9);
    table.tableau[0] = {Down(S, 10), Down(D, 12), Down(C, 10), Up(S, 11)};
    table.tableau[1] = {Up(C, 11)};
    StockTheRest(table);
    return table;
}

// Each King lies on its own Queen and waits for an empty column, but every other column holds a Jack on
// its own Ten whose Queens lie under the Kings.
SolverTable KingsWaitForAColumn() {
    SolverTable table;
    PutHome(table, 9, 9, 9, 9);
    for (int s = 0; s < 4; ++s) {
        const auto suit = static_cast<eSUIT_TYPE>(s + 1);
        table.tableau[s] = {Down(suit, 12), Up(suit, 13)};
    }
    table.tableau[4] = {Down(H, 10), Up(H, 11)};
    table.tableau[5] = {Down(D, 10), Up(D, 11)};
    table.tableau[6] = {Down(S, 10), Up(S, 11)};
    StockTheRest(table);
    return table;
}

// As above, but the Ten of spades is in the stock: the Jack of spades goes home and empties its column.
// The Ten of clubs is drawn third, so that three to a tap reach it.
SolverTable KingsGetAColumn() {
    SolverTable table = KingsWaitForAColumn();
    table.tableau[6] = {Up(S, 11)};
    StockTheRest(table, {Down(S, 10), Down(C, 11), Down(C, 10)});
    return table;
}

// As above, but three to a tap reach only the Jack of clubs, which can go nowhere: the Tens behind it
// never come within reach.
SolverTable KingsGetAColumnInDrawOne() {
    SolverTable table = KingsGetAColumn();
    StockTheRest(table, {Down(S, 10), Down(C, 10), Down(C, 11)});
    return table;
}

// The Queen of diamonds lies on the Jack she must lay bare, and only a black King can take her: the King of
// clubs lies under her, and the King of spades under the Queen of hearts, who can go nowhere. The King of
// spades can move to an empty column, but carries her along and never lies at a column's top.
SolverTable KingUnderItsRun() {
    SolverTable table;
    PutHome(table, 11, 10, 10, 12);
    table.tableau[0] = {Up(S, 13), Up(H, 12)};
    table.tableau[1] = {Down(C, 13), Down(H, 11), Down(D, 11), Up(D, 12)};
    StockTheRest(table);
    return table;
}

// As above, but the King of clubs waits in the stock: once in an empty column he takes the Queen of
// hearts, and the King of spades lies bare for the Queen of diamonds.
SolverTable KingUnderARunThatCanLeave() {
    SolverTable table = KingUnderItsRun();
    table.tableau[1] = {Down(H, 11), Down(D, 11), Up(D, 12)};
    StockTheRest(table);
    return table;
}

// A whole deal, dealt as the game deals, with the stock given in drawing order.
SolverTable Dealt(std::array<std::vector<int>, 7> _columns, std::vector<int> _drawOrder) {
    SolverTable table;
    table.tableau = std::move(_columns);
    table.stock.assign(_drawOrder.rbegin(), _drawOrder.rend());
    return AsDealt(table);
}

// A deal won in draw one. Three to a tap, too few stock cards can ever be taken out to bring every other
// within reach, and a card that stays out of reach keeps some card from ever going home.
SolverTable StockOutOfReach() {
    return Dealt(
        {{{Down(S, 13)},
          {Down(H, 1), Down(H, 11)},
          {Down(C, 13), Down(D, 3), Down(D, 9)},
          {Down(D, 4), Down(C, 11), Down(D, 12), Down(S, 7)},
          {Down(D, 11), Down(C, 6), Down(S, 9), Down(C, 12), Down(C, 9)},
          {Down(D, 6), Down(C, 10), Down(H, 4), Down(D, 8), Down(C, 5), Down(S, 2)},
          {Down(H, 7), Down(C, 2), Down(C, 3), Down(H, 9), Down(H, 6), Down(S, 1), Down(H, 5)}}},
        {Down(C, 1), Down(H, 12), Down(H, 13), Down(S, 5), Down(D, 13), Down(C, 7), Down(H, 8),  Down(S, 10),
         Down(D, 5), Down(S, 4),  Down(H, 2),  Down(D, 2), Down(S, 3),  Down(S, 6), Down(D, 10), Down(H, 10),
         Down(H, 3), Down(C, 4),  Down(S, 12), Down(C, 8), Down(S, 11), Down(S, 8), Down(D, 7),  Down(D, 1)});
}

// Another such deal.
SolverTable StockOutOfReachAgain() {
    return Dealt({{{Down(H, 8)},
                   {Down(H, 11), Down(D, 12)},
                   {Down(C, 7), Down(S, 7), Down(D, 9)},
                   {Down(S, 11), Down(C, 11), Down(S, 8), Down(D, 13)},
                   {Down(S, 13), Down(H, 10), Down(S, 4), Down(D, 3), Down(D, 2)},
                   {Down(C, 5), Down(H, 3), Down(S, 2), Down(S, 12), Down(C, 1), Down(D, 1)},
                   {Down(D, 6), Down(S, 3), Down(D, 7), Down(C, 8), Down(C, 6), Down(D, 8), Down(C, 4)}}},
                 {Down(S, 5),  Down(H, 1),  Down(H, 12), Down(S, 1),  Down(D, 11), Down(H, 5),
                  Down(H, 4),  Down(H, 9),  Down(D, 5),  Down(C, 10), Down(C, 3),  Down(C, 13),
                  Down(D, 10), Down(H, 13), Down(S, 6),  Down(S, 10), Down(C, 9),  Down(C, 2),
                  Down(S, 9),  Down(D, 4),  Down(C, 12), Down(H, 6),  Down(H, 7),  Down(H, 2)});
}

struct DeadlockCase {
    const char* name;
    SolverTable (*make)();
    bool drawOne;  // deadlocked in draw one
    bool drawThree;
};

const DeadlockCase DEADLOCK_CASES[] = {
    {"Jack over its way", JackOverItsWay, true, true},
    {"host on the talon", HostOnTheTalon, false, false},
    {"one host free", OneHostFree, false, false},
    {"predecessor free", PredecessorFree, false, false},
    {"carried by its host", CarriedByItsHost, false, false},
    {"Jacks hold each other", JacksHoldEachOther, true, true},
    {"Jacks with a Queen free", JacksWithAQueenFree, false, false},
    {"Kings wait for a column", KingsWaitForAColumn, true, true},
    {"Kings get a column", KingsGetAColumn, false, false},
    {"Kings get a column in draw one", KingsGetAColumnInDrawOne, false, true},
    {"King under its run", KingUnderItsRun, true, true},
    {"King under a run that can leave", KingUnderARunThatCanLeave, false, false},
    {"stock out of reach", StockOutOfReach, false, true},
    {"stock out of reach again", StockOutOfReachAgain, false, true},
};

// Plays one action of a line already known to keep the table's rules.
void Play(SolverTable& _table, int _drawCount, const TableMove& _move) {
    const auto openTop = [](std::vector<int>& _column) {
        if (!_column.empty()) _column.back() = CardCode::Opened(_column.back());
    };
    const auto toHome = [&](int _code) {
        _table.foundation[static_cast<int>(CardCode::Suit(_code)) - 1].push_back(CardCode::Opened(_code));
    };
    auto& talon = _table.talon;
    auto& stock = _table.stock;
    switch (_move.kind) {
        case eTABLE_MOVE::stock:
            if (stock.empty()) {
                for (; !talon.empty(); talon.pop_back()) stock.push_back(CardCode::Closed(talon.back()));
                break;
            }
            for (int i = 0; i < _drawCount && !stock.empty(); ++i, stock.pop_back())
                talon.push_back(CardCode::Opened(stock.back()));
            break;
        case eTABLE_MOVE::talon_to_foundation:
            toHome(talon.back());
            talon.pop_back();
            break;
        case eTABLE_MOVE::talon_to_tableau:
            _table.tableau[_move.dest].push_back(talon.back());
            talon.pop_back();
            break;
        case eTABLE_MOVE::tableau_to_foundation: {
            auto& column = _table.tableau[_move.src];
            toHome(column.back());
            column.pop_back();
            openTop(column);
            break;
        }
        case eTABLE_MOVE::tableau_to_tableau: {
            auto& from = _table.tableau[_move.src];
            auto& to = _table.tableau[_move.dest];
            to.insert(to.end(), from.begin() + _move.index, from.end());
            from.resize(static_cast<size_t>(_move.index));
            openTop(from);
            break;
        }
        case eTABLE_MOVE::foundation_to_tableau: {
            auto& pile = _table.foundation[_move.src - 1];
            _table.tableau[_move.dest].push_back(pile.back());
            pile.pop_back();
            break;
        }
        case eTABLE_MOVE::max:
            break;
    }
}

}  // namespace

// The deadlocked tables are confirmed lost by the plain search of every action, and the solver gives them up
// at once; the near misses are won by a line the table's rules accept.
TEST(DeadlockTest, HandMadeTablesAreDeadlockedExactlyWhenLost) {
    for (const auto& known : DEADLOCK_CASES) {
        SCOPED_TRACE(known.name);
        const SolverTable table = known.make();
        for (const auto& [draw, deadlocked] :
             {std::pair{DRAW_ONE, known.drawOne}, std::pair{DRAW_THREE, known.drawThree}}) {
            SCOPED_TRACE("draw " + std::to_string(draw));
            EXPECT_EQ(solver::IsDeadlocked(solver::FromTable(table), draw), deadlocked);
            const SolveReport report = Solve(table, draw);
            if (deadlocked) {
                EXPECT_EQ(ReferenceCanWin(table, draw), false);
                // The solver answers before it searches.
                EXPECT_EQ(report.result, eSOLVE_RESULT::lost);
                EXPECT_EQ(report.nodes, 0);
                continue;
            }
            EXPECT_EQ(report.result, eSOLVE_RESULT::won);
            EXPECT_EQ(ReplayLine(table, draw, report.line), "");
        }
    }
}

// Unsound reasoning would sooner or later call a winnable position deadlocked: every position on a line
// the solver wins is checked, from the deal to the last card home.
TEST(DeadlockTest, NoPositionOnAWonLineIsCalledDeadlocked) {
    constexpr int DEALS = 300;
    constexpr uint32_t SEED = 20261223u;
    SolveLimits limits;
    limits.maxNodes = 20'000;
    engine::Random random(SEED);
    int wonLines = 0;
    for (int d = 0; d < DEALS; ++d) {
        const SolverTable deal = ShuffledDeal([&](int _n) { return random.Range(0, _n); });
        for (const int draw : {DRAW_ONE, DRAW_THREE}) {
            const SolveReport report = Solve(deal, draw, limits);
            if (report.result != eSOLVE_RESULT::won) continue;
            ++wonLines;
            SolverTable table = deal;
            for (size_t i = 0; i <= report.line.size(); ++i) {
                if (solver::IsDeadlocked(solver::FromTable(table), draw)) {
                    ADD_FAILURE() << "deal " << d << ", draw " << draw << ", after " << i << " actions";
                    break;
                }
                if (i < report.line.size()) Play(table, draw, report.line[i]);
            }
        }
    }
    // Most random deals are won within the budget; far fewer would mean the check hardly ran.
    EXPECT_GT(wonLines, DEALS);
}

namespace {

// Every index of a stock and talon of _length cards, _drawn of them in the talon, that play three to a tap
// brings to the talon's top when it may take out any card of _leaving lying there: each state is the
// cards taken out and the talon's size.
uint64_t ReachInPlay(int _length, int _drawn, uint64_t _leaving) {
    std::set<std::pair<uint64_t, int>> seen;
    std::vector<std::pair<uint64_t, int>> open{{0, _drawn}};
    uint64_t reach = 0;
    while (!open.empty()) {
        const auto state = open.back();
        open.pop_back();
        if (!seen.insert(state).second) continue;
        const auto [out, drawn] = state;
        std::vector<int> left;
        for (int i = 0; i < _length; ++i) {
            if ((out >> i & 1u) == 0) left.push_back(i);
        }
        const int count = static_cast<int>(left.size());
        if (drawn > 0) {
            const int top = left[drawn - 1];
            reach |= uint64_t{1} << top;
            if ((_leaving >> top & 1u) != 0) open.push_back({out | uint64_t{1} << top, drawn - 1});
        }
        open.push_back({out, drawn == count ? 0 : std::min(drawn + DRAW_THREE, count)});
    }
    return reach;
}

uint64_t ReachNow(int _length, int _drawn) {
    solver::Position position;
    position.sequenceLength = static_cast<uint8_t>(_length);
    position.drawn = static_cast<uint8_t>(_drawn);
    std::array<bool, solver::CARDS> inReach;
    position.Reachable(DRAW_THREE, inReach);
    uint64_t now = 0;
    for (int i = 0; i < _length; ++i) now |= inReach[i] ? uint64_t{1} << i : 0;
    return now;
}

}  // namespace

// The talon's reach may only be larger than what play brings there, never smaller, and is what play brings
// in the plain cases: one card taken out shifts only the cards after it by one place.
TEST(DeadlockTest, TalonReachCoversPlay) {
    struct ExactCase {
        int length;
        int drawn;
        uint64_t leaving;
        uint64_t reach;
    };
    const ExactCase exact[] = {
        {7, 0, 0b0000000, 0b1100100}, {7, 0, 0b0000100, 0b1101110},   {7, 3, 0b0000100, 0b1101110},
        {7, 0, 0b1000000, 0b1100100}, {8, 0, 0b00100100, 0b11111110},
    };
    for (const auto& known : exact) {
        SCOPED_TRACE(testing::Message()
                     << known.length << " cards, " << known.drawn << " drawn, leaving " << known.leaving);
        EXPECT_EQ(ReachInPlay(known.length, known.drawn, known.leaving), known.reach);
        EXPECT_EQ(solver::TalonReach(known.length, ReachNow(known.length, known.drawn), known.leaving),
                  known.reach);
    }
    engine::Random random(20261224u);
    constexpr int CASES = 3000;
    constexpr int LONGEST = 13;
    for (int c = 0; c < CASES; ++c) {
        const int length = random.Range(1, LONGEST + 1);
        const int drawn = random.Range(0, length + 1);
        const uint64_t leaving = static_cast<uint64_t>(random.Range(0, 1 << length));
        const uint64_t play = ReachInPlay(length, drawn, leaving);
        const uint64_t reach = solver::TalonReach(length, ReachNow(length, drawn), leaving);
        ASSERT_EQ(play & ~reach, 0u) << length << " cards, " << drawn << " drawn, leaving " << leaving;
    }
}
