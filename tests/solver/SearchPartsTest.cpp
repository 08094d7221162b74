// The search's own parts: the table of seen positions at and beyond its byte budget and with keys taken out
// again, and what a position keeps and looks up as moves are applied.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "SolverFixture.h"
#include "engine/Random.h"
#include "model/Level.h"
#include "solver/Position.h"
#include "solver/SeenTable.h"

using namespace solvertest;
using namespace solver;

namespace {

// Distinct keys, never all zero, spread over all three words.
PositionKey KeyOf(uint64_t _n) {
    return {_n + 1, _n * 0x9e3779b97f4a7c15ull, ~_n};
}

// The table starts with 2^14 slots and fills seven in ten before it doubles.
constexpr size_t FIRST_SLOTS = size_t{1} << 14;
constexpr size_t FILLED_BEFORE_GROWING = FIRST_SLOTS * 7 / 10;

TEST(SeenTableTest, EveryKeyIsAddedOnceAndThenPresent) {
    SeenTable table(size_t{1} << 30);
    // More keys than the table of recent keys holds, so most answers come from the slots.
    constexpr uint64_t COUNT = 100'000;
    for (uint64_t n = 0; n < COUNT; ++n) ASSERT_EQ(table.Insert(KeyOf(n)), SeenTable::eINSERT::added);
    for (uint64_t n = COUNT; n-- > 0;) ASSERT_EQ(table.Insert(KeyOf(n)), SeenTable::eINSERT::present);
    EXPECT_EQ(table.Size(), COUNT);
    EXPECT_EQ(table.Insert(KeyOf(COUNT)), SeenTable::eINSERT::added);
}

TEST(SeenTableTest, AFullTableNeverCallsAKeyItCouldNotKeepPresent) {
    SeenTable table(FIRST_SLOTS * sizeof(PositionKey));
    for (uint64_t n = 0; n < FILLED_BEFORE_GROWING; ++n)
        ASSERT_EQ(table.Insert(KeyOf(n)), SeenTable::eINSERT::added);
    const PositionKey refused = KeyOf(FILLED_BEFORE_GROWING);
    EXPECT_EQ(table.Insert(refused), SeenTable::eINSERT::full);
    EXPECT_EQ(table.Insert(refused), SeenTable::eINSERT::full);
    EXPECT_EQ(table.Insert(KeyOf(0)), SeenTable::eINSERT::present);
    EXPECT_EQ(table.Insert(KeyOf(FILLED_BEFORE_GROWING - 1)), SeenTable::eINSERT::present);
    EXPECT_EQ(table.Size(), FILLED_BEFORE_GROWING);
}

// While it grows the table holds its old and its new slots at once: both together stay within the budget,
// and the last growth takes the room left rather than stopping at half of it.
TEST(SeenTableTest, GrowingNeverHoldsMoreThanTheBudget) {
    for (const size_t budget : {size_t{24} << 20, size_t{56} << 20, size_t{64} << 20}) {
        SeenTable table(budget);
        uint64_t n = 0;
        while (table.Insert(KeyOf(n)) == SeenTable::eINSERT::added) ++n;
        EXPECT_LE(table.PeakBytes(), budget) << budget;
        EXPECT_GE(table.Bytes() * 2, budget) << budget;
        EXPECT_EQ(table.Size(), n);
        for (uint64_t k = 0; k < n; k += 97)
            ASSERT_EQ(table.Insert(KeyOf(k)), SeenTable::eINSERT::present) << k;
    }
}

// Erased keys leave holes inside runs of probed slots: every key left must still be found past them.
TEST(SeenTableTest, ErasedKeysAreAddedAgainAndTheOthersStayPresent) {
    SeenTable table(FIRST_SLOTS * sizeof(PositionKey));
    constexpr uint64_t COUNT = FILLED_BEFORE_GROWING - 1;
    constexpr uint64_t EVERY = 3;
    for (uint64_t n = 0; n < COUNT; ++n) ASSERT_EQ(table.Insert(KeyOf(n)), SeenTable::eINSERT::added);
    for (uint64_t n = 0; n < COUNT; n += EVERY) table.Erase(KeyOf(n));
    // Never added: nothing changes.
    table.Erase(KeyOf(COUNT + 1));
    EXPECT_EQ(table.Size(), COUNT - (COUNT + EVERY - 1) / EVERY);
    for (uint64_t n = 0; n < COUNT; ++n) {
        if (n % EVERY != 0) {
            ASSERT_EQ(table.Insert(KeyOf(n)), SeenTable::eINSERT::present) << n;
        }
    }
    for (uint64_t n = 0; n < COUNT; n += EVERY)
        ASSERT_EQ(table.Insert(KeyOf(n)), SeenTable::eINSERT::added) << n;
    EXPECT_EQ(table.Size(), COUNT);
    // The key met last is answered from the recent keys; erasing it must reach those too.
    table.Erase(KeyOf(1));
    EXPECT_EQ(table.Insert(KeyOf(1)), SeenTable::eINSERT::added);
}

uint64_t CoveredByCounting(const Position& _p) {
    uint64_t covered = 0;
    for (int c = 0; c < COLUMNS; ++c) {
        for (int i = _p.faceDown[c]; i + 1 < _p.length[c]; ++i) covered |= uint64_t{1} << _p.column[c][i];
    }
    return covered;
}

// Every run card lying on a card whose twin tops a column, with that twin, column by column and up each.
std::vector<std::array<CardId, 2>> TwinMovesByCounting(const Position& _p) {
    std::vector<std::array<CardId, 2>> moves;
    for (int c = 0; c < COLUMNS; ++c) {
        for (int i = _p.faceDown[c] + 1; i < _p.length[c]; ++i) {
            const CardId twin = TwinOf(_p.column[c][i - 1]);
            for (int d = 0; d < COLUMNS; ++d) {
                if (_p.length[d] > 0 && _p.column[d][_p.length[d] - 1] == twin)
                    moves.push_back({_p.column[c][i], twin});
            }
        }
    }
    return moves;
}

// The twin moves as the position finds them; a run's head that is not where its column says leaves the
// list empty, so that it differs from the plain count.
std::vector<std::array<CardId, 2>> TwinMovesOf(const Position& _p) {
    std::array<std::array<CardId, 2>, COLUMNS> twins{};
    std::array<int8_t, COLUMNS> columns{};
    const int count = _p.TwinMoves(twins, &columns);
    for (int t = 0; t < count; ++t) {
        if (_p.RunIndex(columns[t], twins[t][0]) < 0) return {};
    }
    return {twins.begin(), twins.begin() + count};
}

// The column tops as the columns hold them, against the mask and the column's own top that Apply keeps;
// empty when one differs.
std::string TopsFault(const Position& _p) {
    uint64_t tops = 0;
    for (int c = 0; c < COLUMNS; ++c) {
        if (_p.length[c] == 0) continue;
        const CardId top = _p.column[c][_p.length[c] - 1];
        tops |= uint64_t{1} << top;
        if (_p.Top(c) != top) return "top of column " + std::to_string(c);
    }
    return tops == _p.topCards ? "" : "the mask of tops";
}

// Where each card lies in each column's face-up run, by looking at every card, against RunIndex.
std::string RunIndexFault(const Position& _p) {
    for (int c = 0; c < COLUMNS; ++c) {
        for (int card = 0; card < CARDS; ++card) {
            int index = -1;
            for (int i = _p.faceDown[c]; i < _p.length[c]; ++i) index = _p.column[c][i] == card ? i : index;
            if (_p.RunIndex(c, static_cast<CardId>(card)) != index)
                return "column " + std::to_string(c) + ", card " + std::to_string(card);
        }
    }
    return "";
}

// Columns without face-down cards are alike wherever they stand: swapping two of them keeps the key.
std::string SwappedOpenColumnsFault(const Position& _p, int _drawCount) {
    for (int a = 0; a < COLUMNS; ++a) {
        for (int b = a + 1; b < COLUMNS; ++b) {
            if (_p.faceDown[a] != 0 || _p.faceDown[b] != 0) continue;
            Position swapped = _p;
            std::swap(swapped.column[a], swapped.column[b]);
            std::swap(swapped.length[a], swapped.length[b]);
            if (swapped.Key(_drawCount) != _p.Key(_drawCount))
                return "columns " + std::to_string(a) + " and " + std::to_string(b);
        }
    }
    return "";
}

// A run's cards above its first are keyed by suit within their colour: trading places with its twin, in a
// column or the stock and talon, gives a position of other futures, so the key must change. _traded counts
// the trades by the rank of the run's card.
std::string TradedTwinFault(const Position& _p, int _drawCount, std::array<int, RANKS + 1>& _traded) {
    for (int c = 0; c < COLUMNS; ++c) {
        for (int i = _p.faceDown[c] + 1; i < _p.length[c]; ++i) {
            const CardId card = _p.column[c][i];
            const CardId twin = TwinOf(card);
            Position other = _p;
            bool found = false;
            for (int d = 0; d < COLUMNS && !found; ++d) {
                for (int j = 0; j < _p.length[d] && !found; ++j) {
                    if (_p.column[d][j] == twin) {
                        other.column[d][j] = card;
                        found = true;
                    }
                }
            }
            for (int j = 0; j < _p.sequenceLength && !found; ++j) {
                if (_p.sequence[j] == twin) {
                    other.sequence[j] = card;
                    found = true;
                }
            }
            if (!found) continue;
            other.column[c][i] = twin;
            ++_traded[RankOf(card)];
            if (other.Key(_drawCount) == _p.Key(_drawCount))
                return "column " + std::to_string(c) + ", card " + std::to_string(i);
        }
    }
    return "";
}

bool Takes(const Position& _p, int _column, CardId _card) {
    if (_p.length[_column] == 0) return RankOf(_card) == RANKS;
    const CardId top = _p.Top(_column);
    return RankOf(_card) + 1 == RankOf(top) && IsRed(SuitOf(_card)) != IsRed(SuitOf(top));
}

// Every move of the kinds the search makes that the table allows: home, whole or part runs, talon cards
// from anywhere in the sequence, foundation cards down.
std::vector<Move> LegalMoves(const Position& _p) {
    std::vector<Move> moves;
    const auto u8 = [](int _v) { return static_cast<uint8_t>(_v); };
    for (int c = 0; c < COLUMNS; ++c) {
        if (_p.length[c] == 0) continue;
        if (_p.home[SuitOf(_p.Top(c))] + 1 == RankOf(_p.Top(c)))
            moves.push_back({eMOVE::column_to_foundation, u8(c), 0, 0});
        for (int i = _p.faceDown[c]; i < _p.length[c]; ++i) {
            for (int d = 0; d < COLUMNS; ++d) {
                if (d != c && Takes(_p, d, _p.column[c][i]))
                    moves.push_back({eMOVE::column_to_column, u8(c), u8(i), u8(d)});
            }
        }
    }
    for (int i = 0; i < _p.sequenceLength; ++i) {
        const CardId card = _p.sequence[i];
        if (_p.home[SuitOf(card)] + 1 == RankOf(card))
            moves.push_back({eMOVE::talon_to_foundation, u8(i), 0, 0});
        for (int d = 0; d < COLUMNS; ++d) {
            if (Takes(_p, d, card)) moves.push_back({eMOVE::talon_to_column, u8(i), 0, u8(d)});
        }
    }
    for (int s = 0; s < SUITS; ++s) {
        if (_p.home[s] == 0) continue;
        const auto card = static_cast<CardId>(s * RANKS + _p.home[s] - 1);
        for (int d = 0; d < COLUMNS; ++d) {
            if (Takes(_p, d, card)) moves.push_back({eMOVE::foundation_to_column, u8(s), 0, u8(d)});
        }
    }
    return moves;
}

// Three to a tap, where the talon stands matters only through the cards the taps can bring to its top:
// two places of the pointer must key alike exactly when they reach the same cards.
std::string PointerKeyFault(const Position& _p) {
    constexpr int DRAW_THREE = 3;
    const auto at = [&](int _drawn) {
        Position p = _p;
        p.drawn = static_cast<uint8_t>(_drawn);
        std::array<bool, CARDS> reach{};
        p.Reachable(DRAW_THREE, reach);
        return std::pair(p.Key(DRAW_THREE), reach);
    };
    for (int a = 0; a <= _p.sequenceLength; ++a) {
        const auto [keyA, reachA] = at(a);
        for (int b = a + 1; b <= _p.sequenceLength; ++b) {
            const auto [keyB, reachB] = at(b);
            if ((keyA == keyB) != (reachA == reachB))
                return "pointer at " + std::to_string(a) + " and " + std::to_string(b);
        }
    }
    return "";
}

// The covered cards, the column tops and the twin moves, the places of cards in their runs and the keys of
// positions alike but for the places of their open columns or of the talon's pointer.
TEST(PositionTest, CoveredCardsRunsAndKeysStayTrueThroughRandomPlay) {
    constexpr int DEALS = 40;
    constexpr int MOVES_PER_DEAL = 300;
    int checked = 0;
    int swapsChecked = 0;
    int twinMovesSeen = 0;
    // Per rank of the card traded: the Aces and the Queens are the ends of what can lie above a run's first.
    std::array<int, RANKS + 1> tradesChecked{};
    for (uint32_t seed = 1; seed <= DEALS; ++seed) {
        Position position = FromTable(FullRandomDeal(seed));
        engine::Random random(seed);
        ASSERT_EQ(position.covered, CoveredByCounting(position));
        ASSERT_EQ(TopsFault(position), "");
        for (int step = 0; step < MOVES_PER_DEAL; ++step) {
            const auto moves = LegalMoves(position);
            if (moves.empty()) break;
            position.Apply(moves[random.Range(0, static_cast<int>(moves.size()))]);
            SCOPED_TRACE("seed " + std::to_string(seed) + ", move " + std::to_string(step));
            ASSERT_EQ(position.covered, CoveredByCounting(position));
            ASSERT_EQ(TopsFault(position), "");
            ASSERT_EQ(TwinMovesOf(position), TwinMovesByCounting(position));
            twinMovesSeen += !TwinMovesOf(position).empty();
            ASSERT_EQ(RunIndexFault(position), "");
            const int drawCount = seed % 2 == 0 ? 1 : 3;
            ASSERT_EQ(SwappedOpenColumnsFault(position, drawCount), "");
            if (step % 10 == 0) {
                ASSERT_EQ(PointerKeyFault(position), "");
            }
            ASSERT_EQ(TradedTwinFault(position, drawCount, tradesChecked), "");
            swapsChecked += std::count(position.faceDown.begin(), position.faceDown.end(), 0) >= 2;
            ++checked;
        }
    }
    EXPECT_GT(checked, DEALS * MOVES_PER_DEAL / 2);
    EXPECT_GT(swapsChecked, DEALS);
    EXPECT_GT(twinMovesSeen, DEALS);
    EXPECT_GT(tradesChecked[1], DEALS);
    EXPECT_GT(tradesChecked[RANKS - 1], DEALS);
}

}  // namespace
