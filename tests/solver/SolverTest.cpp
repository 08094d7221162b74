// The solver against the table's rules: hand-made tables with known answers, confirmed by a plain search
// of every action where that is small enough, and winning lines of full deals replayed on the piles.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <tuple>

#include "ReferencePlay.h"
#include "SolverFixture.h"
#include "engine/Random.h"
#include "model/Level.h"
#include "solver/Solver.h"
#include "solver/TableMove.h"

using namespace solvertest;

namespace {

// The source of deal 235 of the bench's seed 1 (dealtool bench --first 235): lost in draw three, and one of
// the hardest losses to prove.
constexpr uint32_t DEAL_235_SEED = 1u * 2654435761u + 235u * 40503u + 1u;

SolverTable Empty() {
    return SolverTable{};
}

// Every card is home but the hearts, which lie in the stock, the Ace drawn first. Three to a tap reaches
// only the third, sixth, ninth, twelfth and last heart at first, but the black Kings can come down from
// their foundations to take the red Queens, and so on down, until the Ace comes within reach.
SolverTable HeartsBehindTheAce() {
    SolverTable table = Empty();
    PutHome(table, 13, 13, 0, 13);
    StockTheRest(table, {Down(H, 1), Down(H, 5), Down(H, 2), Down(H, 6), Down(H, 7), Down(H, 3), Down(H, 8),
                         Down(H, 9), Down(H, 4), Down(H, 10), Down(H, 11), Down(H, 12), Down(H, 13)});
    return table;
}

// The Queen of hearts lies on both black Kings and the Ace of hearts: she can go nowhere, so the Ace
// never comes free, whatever else is played.
SolverTable QueenOverTheAce() {
    SolverTable table = Empty();
    PutHome(table, 11, 13, 0, 11);
    table.tableau[0] = {Down(H, 1), Down(S, 13), Down(C, 13), Up(H, 12)};
    table.tableau[1] = {Down(H, 7), Up(H, 13)};
    table.tableau[2] = {Down(S, 12), Up(H, 9)};
    StockTheRest(table, {Down(H, 11), Down(C, 12), Down(H, 3), Down(H, 10)});
    return table;
}

// A few cards left: the black Queens wait under the Jack of diamonds, which can go home.
SolverTable JackOverTheQueens() {
    SolverTable table = Empty();
    PutHome(table, 11, 10, 13, 11);
    table.tableau[3] = {Down(S, 12), Down(C, 12), Up(D, 11)};
    StockTheRest(table, {Down(D, 12), Down(S, 13), Down(C, 13), Down(D, 13)});
    return table;
}

// Every column is taken, and the Sevens lie under the Kings of the other colour: a Queen must leave her
// column for a King's, emptying hers, before a King can move over and lay a Seven bare.
SolverTable KingsOverTheSevens() {
    SolverTable table = Empty();
    PutHome(table, 6, 13, 6, 13);
    table.tableau[0] = {Down(H, 7), Up(S, 13)};
    table.tableau[1] = {Up(H, 12)};
    table.tableau[2] = {Down(S, 7), Up(H, 13)};
    table.tableau[3] = {Up(S, 12)};
    table.tableau[4] = {Up(H, 11)};
    table.tableau[5] = {Up(S, 11)};
    table.tableau[6] = {Up(H, 10)};
    StockTheRest(table);
    return table;
}

struct KnownCase {
    const char* name;
    SolverTable (*make)();
    eSOLVE_RESULT drawOne;
    eSOLVE_RESULT drawThree;
    // Whether the plain search of every action is small enough to confirm the answers.
    bool plainSearch;
};

const KnownCase KNOWN_CASES[] = {
    {"hearts behind the Ace", HeartsBehindTheAce, eSOLVE_RESULT::won, eSOLVE_RESULT::won, false},
    {"Queen over the Ace", QueenOverTheAce, eSOLVE_RESULT::lost, eSOLVE_RESULT::lost, true},
    {"Jack over the Queens", JackOverTheQueens, eSOLVE_RESULT::won, eSOLVE_RESULT::won, true},
    {"Kings over the Sevens", KingsOverTheSevens, eSOLVE_RESULT::won, eSOLVE_RESULT::won, false},
};

// Replays a draw-one line with the deal module's own pile operations; empty when it wins.
std::string ReplayOnDealPiles(const SolverTable& _table, const std::vector<TableMove>& _line) {
    Level::Data data;
    data.Clear();
    data.foundation = _table.foundation;
    data.tableau = _table.tableau;
    data.stock = _table.stock;
    for (size_t i = 0; i < _line.size(); ++i) {
        const TableMove& m = _line[i];
        bool ok = false;
        switch (m.kind) {
            case eTABLE_MOVE::stock:
                data.ClickStock();
                ok = true;
                break;
            case eTABLE_MOVE::talon_to_foundation:
                for (int f = 0; f < 4 && !ok; ++f)
                    ok = data.FoundationCheckEnableLink(f, data.TalonGetTail());
                if (ok) data.talon.pop_back();
                break;
            case eTABLE_MOVE::talon_to_tableau:
                ok = data.TableauCheckEnableLink(m.dest, data.TalonGetTail());
                if (ok) data.talon.pop_back();
                break;
            case eTABLE_MOVE::tableau_to_foundation: {
                const int top = data.TableauGetTail(m.src);
                for (int f = 0; f < 4 && !ok; ++f) ok = data.FoundationCheckEnableLink(f, top);
                if (ok) data.TableauPop(m.src, top);
                break;
            }
            case eTABLE_MOVE::tableau_to_tableau: {
                auto& from = data.tableau[m.src];
                const int count = static_cast<int>(from.size()) - m.index;
                ok = CardCode::IsOpen(from[m.index]) &&
                     data.TableauCheckEnableLinkToTableau(m.dest, m.src, m.index, count);
                if (ok) {
                    from.resize(static_cast<size_t>(m.index));
                    if (!from.empty()) from.back() = CardCode::Opened(from.back());
                }
                break;
            }
            case eTABLE_MOVE::foundation_to_tableau:
                for (int f = 0; f < 4 && !ok; ++f) {
                    const int top = data.FoundationGetTail(f);
                    if (top <= 0 || static_cast<int>(CardCode::Suit(top)) != m.src) continue;
                    ok = data.TableauCheckEnableLink(m.dest, top);
                    if (ok) data.foundation[f].pop_back();
                }
                break;
            case eTABLE_MOVE::max:
                break;
        }
        if (!ok) return "action " + std::to_string(i + 1) + " is refused";
    }
    size_t home = 0;
    for (const auto& pile : data.foundation) home += pile.size();
    return home == 52 ? "" : "the line ends before the win";
}

}  // namespace

TEST(SolverTest, KnownTablesGetTheirAnswersInBothModes) {
    for (const auto& known : KNOWN_CASES) {
        const SolverTable table = known.make();
        for (const auto& [draw, expected] :
             {std::pair{DRAW_ONE, known.drawOne}, std::pair{DRAW_THREE, known.drawThree}}) {
            SCOPED_TRACE(std::string(known.name) + ", draw " + std::to_string(draw));
            const SolveReport report = Solve(table, draw);
            EXPECT_EQ(report.result, expected);
            if (known.plainSearch) {
                EXPECT_EQ(ReferenceCanWin(table, draw), expected == eSOLVE_RESULT::won);
            }
            if (report.result == eSOLVE_RESULT::won) {
                EXPECT_EQ(ReplayLine(table, draw, report.line), "");
            }
            // The search of every line alone, without the narrow one, gives the same answer.
            SolveLimits fullOnly;
            fullOnly.narrowShare = 0.0;
            const SolveReport full = Solve(table, draw, fullOnly);
            EXPECT_EQ(full.result, expected);
            EXPECT_EQ(full.narrowNodes, 0);
        }
    }
}

TEST(SolverTest, WinningLinesOfFullDealsReplayOnTheTable) {
    SolveLimits limits;
    limits.maxNodes = 200'000;
    int won = 0;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        const SolverTable table = FullRandomDeal(seed);
        for (const int draw : {DRAW_ONE, DRAW_THREE}) {
            const SolveReport report = Solve(table, draw, limits);
            if (report.result != eSOLVE_RESULT::won) continue;
            ++won;
            SCOPED_TRACE("seed " + std::to_string(seed) + ", draw " + std::to_string(draw));
            EXPECT_EQ(ReplayLine(table, draw, report.line), "");
            if (draw == DRAW_ONE) {
                EXPECT_EQ(ReplayOnDealPiles(table, report.line), "");
            }
            EXPECT_EQ(LineFromText(LineToText(report.line)), report.line);
        }
    }
    EXPECT_GT(won, 12);
}

// Deals the narrow search in its usual order does not win within 200 000 positions, nor the search of
// every line after it; a restart in another order wins them within the budget.
TEST(SolverTest, RestartsWinWhatTheUsualOrderMissesAndRepeatThemselves) {
    SolveLimits limits;
    limits.maxNodes = 200'000;
    // The first run, in the usual order, gets a thirty-second of the narrow search's share; the
    // search of every line had a thirty-second of the whole budget before it.
    const auto firstRun =
        static_cast<int64_t>(static_cast<double>(limits.maxNodes) * limits.narrowShare / 32);
    const int64_t firstOfEveryLine = limits.maxNodes / 32;
    for (const auto& [seed, draw] : {std::pair{111u, DRAW_ONE}, std::pair{37u, DRAW_THREE}}) {
        SCOPED_TRACE("seed " + std::to_string(seed) + ", draw " + std::to_string(draw));
        const SolverTable table = FullRandomDeal(seed);
        const SolveReport report = Solve(table, draw, limits);
        ASSERT_EQ(report.result, eSOLVE_RESULT::won);
        EXPECT_GT(report.narrowNodes, firstRun);
        EXPECT_EQ(report.nodes - report.narrowNodes, firstOfEveryLine);
        EXPECT_EQ(ReplayLine(table, draw, report.line), "");
        const SolveReport again = Solve(table, draw, limits);
        EXPECT_EQ(again.nodes, report.nodes);
        EXPECT_EQ(again.line, report.line);
    }
}

// Deals the search of every line decides only after its first part has stopped short and the narrow
// search has given up: the second part, passing over what the first finished, must still reach the win,
// and give the answer of that search run alone. Deal 517 in draw three is won, beyond 10 000 nodes: a
// second part that also passed over the positions the first had not finished would call it lost.
TEST(SolverTest, TheSearchOfEveryLineGoesOnAfterTheNarrowOne) {
    for (const auto& [seed, draw, nodes, expected] :
         {std::tuple{134u, DRAW_ONE, 200'000, eSOLVE_RESULT::won},
          std::tuple{436u, DRAW_ONE, 200'000, eSOLVE_RESULT::won},
          std::tuple{860u, DRAW_THREE, 200'000, eSOLVE_RESULT::lost},
          std::tuple{935u, DRAW_THREE, 200'000, eSOLVE_RESULT::lost},
          std::tuple{517u, DRAW_THREE, 10'000, eSOLVE_RESULT::undecided}}) {
        SCOPED_TRACE("seed " + std::to_string(seed) + ", draw " + std::to_string(draw));
        const SolverTable table = FullRandomDeal(seed);
        SolveLimits limits;
        limits.maxNodes = nodes;
        const SolveReport report = Solve(table, draw, limits);
        ASSERT_EQ(report.result, expected);
        EXPECT_GT(report.nodes - report.narrowNodes, limits.maxNodes / 32);
        if (expected == eSOLVE_RESULT::won) {
            EXPECT_EQ(ReplayLine(table, draw, report.line), "");
        }
        if (expected == eSOLVE_RESULT::undecided) continue;
        SolveLimits alone = limits;
        alone.narrowShare = 0.0;
        EXPECT_EQ(Solve(table, draw, alone).result, expected);
    }
    SolveLimits larger;
    larger.maxNodes = 5'000'000;
    EXPECT_EQ(Solve(FullRandomDeal(517), DRAW_THREE, larger).result, eSOLVE_RESULT::won);
}

// Once the narrow search's table of seen positions is full, restarting cannot help: the budget goes on to
// the search of every line, whose own table fills soon after.
TEST(SolverTest, AFullTableEndsTheRestarts) {
    SolveLimits limits;
    limits.maxNodes = 50'000'000;
    limits.maxBytes = size_t{4} << 20;
    const SolveReport report = Solve(FullRandomDeal(27), DRAW_ONE, limits);
    EXPECT_EQ(report.result, eSOLVE_RESULT::undecided);
    EXPECT_LT(report.nodes, 1'000'000);
    EXPECT_GT(report.nodes, report.narrowNodes);
}

// Another thread may end a solve: it answers undecided within a thousand nodes or so of the flag, in any
// part of the solve.
TEST(SolverTest, AStopFlagEndsTheSolveSoon) {
    const SolverTable hardLoss = ShuffledDeal(
        [random = engine::Random(DEAL_235_SEED)](int _n) mutable { return random.Range(0, _n); });
    for (const double narrow : {0.0, 0.25}) {
        std::atomic<bool> stop{false};
        SolveLimits limits;
        limits.narrowShare = narrow;
        limits.maxNodes = 50'000'000;
        limits.stop = &stop;
        std::thread stopper([&stop] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            stop = true;
        });
        const SolveReport report = Solve(hardLoss, DRAW_THREE, limits);
        stopper.join();
        EXPECT_EQ(report.result, eSOLVE_RESULT::undecided) << narrow;
        EXPECT_LT(report.nodes, 10'000'000) << narrow;
    }
    std::atomic<bool> stopped{true};
    SolveLimits already;
    already.stop = &stopped;
    const SolveReport report = Solve(hardLoss, DRAW_THREE, already);
    EXPECT_EQ(report.result, eSOLVE_RESULT::undecided);
    EXPECT_LE(report.nodes, 2048);
}

TEST(SolverTest, ReplayRefusesLinesThatBreakTheRulesOrStopShort) {
    const SolverTable table = JackOverTheQueens();
    const SolveReport report = Solve(table, DRAW_ONE);
    ASSERT_EQ(report.result, eSOLVE_RESULT::won);
    auto shortLine = report.line;
    shortLine.pop_back();
    EXPECT_NE(ReplayLine(table, DRAW_ONE, shortLine), "");
    // The Jack of diamonds cannot go onto an empty column.
    EXPECT_NE(ReplayLine(table, DRAW_ONE, {{eTABLE_MOVE::tableau_to_tableau, 3, 2, 0}}), "");
    EXPECT_NE(ReplayLine(table, DRAW_ONE, {{eTABLE_MOVE::talon_to_foundation, 0, 0, 0}}), "");
}

TEST(SolverTest, LineTextRejectsMalformedActions) {
    const std::vector<TableMove> line = {{eTABLE_MOVE::stock, 0, 0, 0},
                                         {eTABLE_MOVE::talon_to_foundation, 0, 0, 0},
                                         {eTABLE_MOVE::talon_to_tableau, 0, 0, 6},
                                         {eTABLE_MOVE::tableau_to_foundation, 2, 0, 0},
                                         {eTABLE_MOVE::tableau_to_tableau, 2, 5, 4},
                                         {eTABLE_MOVE::foundation_to_tableau, 3, 0, 1}};
    EXPECT_EQ(LineToText(line), "s w>f w>6 c2>f c2:5>4 f3>1");
    EXPECT_EQ(LineFromText("s w>f w>6 c2>f c2:5>4 f3>1"), line);
    for (const char* bad : {"x", "w>7", "c7>f", "c2:5", "f0>1", "f5>1", "s  s", "c2:5>4 "}) {
        EXPECT_FALSE(LineFromText(bad).has_value()) << bad;
    }
}

TEST(SolverTest, BudgetsGiveUndecidedAndBadTablesAreRefused) {
    SolveLimits oneNode;
    oneNode.maxNodes = 1;
    // Not a deadlocked table: those are answered before any search.
    EXPECT_EQ(Solve(KingsOverTheSevens(), DRAW_ONE, oneNode).result, eSOLVE_RESULT::undecided);

    SolverTable twice = JackOverTheQueens();
    twice.stock.push_back(twice.stock.front());
    EXPECT_THROW(Solve(twice, DRAW_ONE), std::invalid_argument);
    SolverTable broken = JackOverTheQueens();
    broken.tableau[3] = {Down(S, 12), Up(D, 11), Up(C, 12)};
    EXPECT_THROW(Solve(broken, DRAW_ONE), std::invalid_argument);
    EXPECT_THROW(Solve(JackOverTheQueens(), 2), std::invalid_argument);
}
