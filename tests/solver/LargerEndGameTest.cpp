// The search of every line against the plain search of every action on positions larger than EndGameTest's:
// face-down cards, long stocks and talons with the pointer anywhere, foundations to bring cards down from,
// empty columns and Kings, twins. Random positions, and positions that random play of full deals reaches.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "ReferencePlay.h"
#include "SolverFixture.h"
#include "model/Rules.h"

using namespace solvertest;

namespace {

// Cards not home in a random position, and how they lie.
constexpr int MIN_LEFT = 10;
constexpr int MAX_LEFT = 18;
constexpr int MOST_DOWN_IN_COLUMN = 5;
constexpr int MOST_DOWN = 12;
constexpr int EMPTY_COLUMN_ONE_IN = 8;
constexpr int LONGER_RUN_ONE_IN = 2;
constexpr int LOCK_ONE_IN = 1;
constexpr int LEAST_IN_STOCK = 1;
constexpr int MOST_IN_STOCK = 8;

// Random play of a full deal stops once this few cards are face down and this few are not home; a play
// that gets stuck or runs long is dropped.
constexpr int PLAYED_DOWN_LEFT = 4;
constexpr int PLAYED_CARDS_LEFT = 28;
constexpr int PLAY_STEPS = 3'000;
// A move that sends a card home or turns one over is chosen this many times in four when there is one.
constexpr int PROGRESS_IN_FOUR = 3;
// Random play of most deals gets stuck: this many deals are played for each position wanted.
constexpr int PLAYS_PER_CASE = 20;
constexpr uint32_t DEALS_PER_SEED = 100'000;

struct Batch {
    uint32_t seed;
    int randomCases;  // per draw mode
    int playedCases;  // full deals played down, per draw mode
    size_t plainPositions;
    // Decided cases of each answer, won and lost, that each mode must have.
    int leastOfEach;
};

constexpr Batch QUICK{11, 80, 10, 200'000, 4};
constexpr Batch MANY{29, 1'400, 120, 400'000, 60};

int CardsLeft(const SolverTable& _table) {
    int home = 0;
    for (const auto& pile : _table.foundation) home += static_cast<int>(pile.size());
    return 52 - home;
}

int FaceDown(const SolverTable& _table) {
    int down = 0;
    for (const auto& column : _table.tableau)
        down += static_cast<int>(
            std::count_if(column.begin(), column.end(), [](int _code) { return !CardCode::IsOpen(_code); }));
    return down;
}

// Takes from _pool a card that may go onto _top in a column, or none.
std::optional<int> TakeGuest(std::vector<int>& _pool, int _top, engine::Random& _random) {
    std::vector<size_t> fits;
    for (size_t i = 0; i < _pool.size(); ++i) {
        if (TableauAccepts(CardCode::ToCard(_top), CardCode::ToCard(CardCode::Opened(_pool[i]))))
            fits.push_back(i);
    }
    if (fits.empty()) return std::nullopt;
    const size_t at = fits[_random.Range(0, static_cast<int>(fits.size()))];
    const int code = CardCode::Opened(_pool[at]);
    _pool.erase(_pool.begin() + static_cast<std::ptrdiff_t>(at));
    return code;
}

SolverTable RandomMiddleGame(engine::Random& _random) {
    SolverTable table;
    std::vector<int> pool = RandomHomeAndRest(table, _random, MIN_LEFT, MAX_LEFT);
    const int inStock = _random.Range(LEAST_IN_STOCK, MOST_IN_STOCK + 1);
    std::vector<int> sequence(pool.end() - inStock, pool.end());
    pool.resize(pool.size() - static_cast<size_t>(inStock));
    int down = 0;
    for (auto& column : table.tableau) {
        if (pool.empty() || _random.Range(0, EMPTY_COLUMN_ONE_IN) == 0) continue;
        const int faceDown = std::min(
            {_random.Range(0, MOST_DOWN_IN_COLUMN + 1), MOST_DOWN - down, static_cast<int>(pool.size()) - 1});
        for (int i = 0; i < faceDown; ++i) {
            column.push_back(pool.back());
            pool.pop_back();
        }
        // A card over a lower one of its own suit can go home only once it has moved off: such columns
        // lock each other, which is where most lost positions come from.
        if (faceDown > 0 && _random.Range(0, LOCK_ONE_IN) == 0) {
            const auto lock = std::find_if(pool.begin(), pool.end(), [&](int _code) {
                return CardCode::Suit(_code) == CardCode::Suit(column.back()) &&
                       CardCode::Number(_code) > CardCode::Number(column.back());
            });
            if (lock != pool.end() && lock + 1 != pool.end()) std::iter_swap(lock, pool.end() - 1);
        }
        down += faceDown;
        column.push_back(CardCode::Opened(pool.back()));
        pool.pop_back();
        while (_random.Range(0, LONGER_RUN_ONE_IN) == 0) {
            const auto guest = TakeGuest(pool, column.back(), _random);
            if (!guest) break;
            column.push_back(*guest);
        }
    }
    // Whatever the columns left joins the stock and talon, and the pointer falls anywhere.
    sequence.insert(sequence.end(), pool.begin(), pool.end());
    Shuffle(sequence, _random);
    const int talon = _random.Range(0, static_cast<int>(sequence.size()) + 1);
    for (int i = 0; i < talon; ++i) table.talon.push_back(CardCode::Opened(sequence[static_cast<size_t>(i)]));
    table.stock.assign(sequence.begin() + talon, sequence.end());
    return table;
}

// A full deal played at random, with a leaning to moves that send a card home or turn one over, until
// few cards are face down and few are not home.
std::optional<SolverTable> PlayedDown(uint32_t _deal, int _drawCount, engine::Random& _random) {
    SolverTable table = FullRandomDeal(_deal);
    for (int step = 0; step < PLAY_STEPS; ++step) {
        if (FaceDown(table) <= PLAYED_DOWN_LEFT && CardsLeft(table) <= PLAYED_CARDS_LEFT) return table;
        std::vector<SolverTable> next = ReferenceActions(table, _drawCount);
        std::vector<SolverTable> progress;
        for (const auto& t : next) {
            if (CardsLeft(t) < CardsLeft(table) || FaceDown(t) < FaceDown(table)) progress.push_back(t);
        }
        if (!progress.empty() && _random.Range(0, 4) < PROGRESS_IN_FOUR) {
            table = progress[static_cast<size_t>(_random.Range(0, static_cast<int>(progress.size())))];
        } else if (!next.empty()) {
            table = next[static_cast<size_t>(_random.Range(0, static_cast<int>(next.size())))];
        } else {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// The table as card codes, pile by pile, for a failure to name the exact position.
std::string Describe(const SolverTable& _table) {
    std::string text;
    const auto add = [&](const char* _name, const std::vector<int>& _pile) {
        text += _name;
        for (int code : _pile) {
            text += ' ';
            text += std::to_string(code);
        }
        text += "\n";
    };
    for (const auto& pile : _table.foundation) add("foundation:", pile);
    for (const auto& pile : _table.tableau) add("column:", pile);
    add("talon:", _table.talon);
    add("stock:", _table.stock);
    return text;
}

struct Tally {
    int won = 0;
    int lost = 0;
    int unsettled = 0;
    int wrong = 0;
};

// A fault tends to show on many positions; the first few name them, the count tells the rest.
constexpr int WRONG_SHOWN = 3;

// Compares the two searches on _table; a position the plain search cannot finish within its bound counts
// as unsettled and proves nothing.
void Compare(const SolverTable& _table, int _drawCount, size_t _plainPositions, Tally& _tally) {
    const auto plain = ReferenceCanWin(_table, _drawCount, _plainPositions);
    if (!plain) {
        ++_tally.unsettled;
        return;
    }
    ++(*plain ? _tally.won : _tally.lost);
    SolveLimits fullOnly;
    fullOnly.narrowShare = 0.0;
    const SolveReport report = Solve(_table, _drawCount, fullOnly);
    const eSOLVE_RESULT expected = *plain ? eSOLVE_RESULT::won : eSOLVE_RESULT::lost;
    const std::string replay =
        report.result == eSOLVE_RESULT::won ? ReplayLine(_table, _drawCount, report.line) : "";
    if (report.result == expected && replay.empty()) return;
    if (++_tally.wrong <= WRONG_SHOWN) {
        ADD_FAILURE() << "draw " << _drawCount << ": the plain search finds the position "
                      << (*plain ? "won" : "lost") << ", the search of every line answers "
                      << static_cast<int>(report.result) << " (0 won, 1 lost, 2 undecided)"
                      << (replay.empty() ? "" : ", its line: " + replay) << "\n"
                      << Describe(_table);
    }
}

void RunBatch(const Batch& _batch) {
    for (const int draw : {DRAW_ONE, DRAW_THREE}) {
        engine::Random random(_batch.seed + static_cast<uint32_t>(draw));
        Tally randomTally;
        for (int g = 0; g < _batch.randomCases; ++g)
            Compare(RandomMiddleGame(random), draw, _batch.plainPositions, randomTally);
        Tally playedTally;
        int dropped = 0;
        for (int d = 0; d < _batch.playedCases * PLAYS_PER_CASE; ++d) {
            if (playedTally.won + playedTally.lost + playedTally.unsettled == _batch.playedCases) break;
            const auto table =
                PlayedDown(_batch.seed * DEALS_PER_SEED + static_cast<uint32_t>(d), draw, random);
            if (table) {
                Compare(*table, draw, _batch.plainPositions, playedTally);
            } else {
                ++dropped;
            }
        }
        SCOPED_TRACE(testing::Message() << "draw " << draw);
        EXPECT_EQ(randomTally.wrong, 0) << "random positions answered wrong";
        EXPECT_EQ(playedTally.wrong, 0) << "played positions answered wrong";
        // Enough of each answer that the comparison means something; the played deals are mostly won.
        EXPECT_GE(randomTally.won, _batch.leastOfEach);
        EXPECT_GE(randomTally.lost, _batch.leastOfEach);
        EXPECT_GE(playedTally.won + playedTally.lost, _batch.playedCases / 2);
        std::printf(
            "draw %d: random %d won %d lost %d unsettled; played %d won %d lost %d unsettled %d dropped\n",
            draw, randomTally.won, randomTally.lost, randomTally.unsettled, playedTally.won, playedTally.lost,
            playedTally.unsettled, dropped);
    }
}

}  // namespace

TEST(LargerEndGameTest, TheSearchOfEveryLineAgreesWithThePlainSearch) {
    RunBatch(QUICK);
}

// Hundreds of positions a mode: the slow label runs it (tests/solver/CMakeLists.txt).
TEST(LargerEndGameTest, DISABLED_ManyPositionsAgree) {
    RunBatch(MANY);
}
