// The search of every line against the plain search of every action on small random end games: its
// pruning may leave out moves, never a win, and it proves lost only what is lost.
#include <gtest/gtest.h>

#include <algorithm>

#include "ReferencePlay.h"
#include "SolverFixture.h"

using namespace solvertest;

namespace {

constexpr uint32_t END_GAME_SEED = 7;
constexpr int END_GAMES = 40;
constexpr int MIN_LEFT = 5;
constexpr int MAX_LEFT = 9;
// Columns of up to three cards, the top one face up; the rest of the cards not home in the stock.
constexpr int LONGEST_COLUMN = 3;
constexpr size_t PLAIN_POSITIONS = 5'000;

SolverTable RandomEndGame(engine::Random& _random) {
    SolverTable table;
    const std::vector<int> cards = RandomHomeAndRest(table, _random, MIN_LEFT, MAX_LEFT);
    auto next = cards.begin();
    for (auto& column : table.tableau) {
        const int length = std::min<int>(_random.Range(0, LONGEST_COLUMN + 1), cards.end() - next);
        column.assign(next, next + length);
        next += length;
        if (!column.empty()) column.back() = CardCode::Opened(column.back());
    }
    table.stock.assign(next, cards.end());
    return table;
}

}  // namespace

TEST(EndGameTest, TheSearchOfEveryLineAgreesWithThePlainSearch) {
    engine::Random random(END_GAME_SEED);
    int settled = 0;
    for (int g = 0; g < END_GAMES; ++g) {
        const SolverTable table = RandomEndGame(random);
        for (const int draw : {DRAW_ONE, DRAW_THREE}) {
            const auto plain = ReferenceCanWin(table, draw, PLAIN_POSITIONS);
            if (!plain) continue;
            ++settled;
            SCOPED_TRACE("end game " + std::to_string(g) + ", draw " + std::to_string(draw));
            SolveLimits fullOnly;
            fullOnly.narrowShare = 0.0;
            const SolveReport report = Solve(table, draw, fullOnly);
            EXPECT_EQ(report.result, *plain ? eSOLVE_RESULT::won : eSOLVE_RESULT::lost);
        }
    }
    // The plain search settles about two in five of these: enough to mean something.
    EXPECT_GT(settled, END_GAMES / 2);
}
