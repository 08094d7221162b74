// The solver's compact position: columns of small card ids with face-down counts, foundations as four
// counts, and the stock and talon as one sequence with a pointer, as unlimited turns make them cyclic.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "solver/SeenTable.h"
#include "solver/TableMove.h"

struct SolverTable;

namespace solver {

inline constexpr int COLUMNS = 7;
inline constexpr int SUITS = 4;
inline constexpr int RANKS = 13;
inline constexpr int CARDS = 52;
// Face-down cards beneath a column's run, and the longest column that can arise from that.
inline constexpr int MAX_FACE_DOWN = 11;
inline constexpr int COLUMN_CAPACITY = MAX_FACE_DOWN + RANKS;

// A card id 0..51: suit index (suit code - 1) x 13 + number - 1.
using CardId = uint8_t;
inline constexpr CardId NO_CARD = 0xff;
constexpr int SuitOf(CardId _card) {
    return _card / RANKS;
}
constexpr int RankOf(CardId _card) {
    return _card % RANKS + 1;
}
constexpr bool IsRed(int _suit) {
    return _suit == 1 || _suit == 2;
}
// The other card of the same number and colour: spades pair with clubs, diamonds with hearts.
constexpr CardId TwinOf(CardId _card) {
    return static_cast<CardId>((SUITS - 1 - SuitOf(_card)) * RANKS + RankOf(_card) - 1);
}

enum class eMOVE : uint8_t {
    column_to_foundation = 0,  // from: column
    talon_to_foundation = 1,   // from: index in the sequence
    column_to_column = 2,      // from: column, index: first card of the run, to: column
    talon_to_column = 3,       // from: index in the sequence, to: column
    foundation_to_column = 4,  // from: suit index, to: column
    max = 5
};

struct Move {
    eMOVE kind = eMOVE::column_to_foundation;
    uint8_t from = 0;
    uint8_t index = 0;
    uint8_t to = 0;
};

struct Position {
    std::array<std::array<CardId, COLUMN_CAPACITY>, COLUMNS> column{};
    std::array<uint8_t, COLUMNS> length{};
    std::array<uint8_t, COLUMNS> faceDown{};
    std::array<uint8_t, SUITS> home{};
    // The talon from its bottom to its top, then the stock in drawing order; `drawn` cards are the talon.
    std::array<CardId, CARDS> sequence{};
    uint8_t sequenceLength = 0;
    uint8_t drawn = 0;
    // The face-up column cards with a card on them, one bit each; kept by Apply.
    uint64_t covered = 0;

    CardId Top(int _column) const { return column[_column][length[_column] - 1]; }
    // Whether _card is the next card of its suit's foundation.
    bool GoesHome(CardId _card) const { return home[SuitOf(_card)] == RankOf(_card) - 1; }
    bool NoneFaceDown() const;
    // Where _card lies in the face-up run of _column, or -1.
    int RunIndex(int _column, CardId _card) const;
    bool Won() const;

    // Which sequence indices can be brought to the top of the talon by tapping the stock alone.
    void Reachable(int _drawCount, std::array<bool, CARDS>& _out) const;
    // The stock taps that bring sequence index _index to the top of the talon.
    int TapsTo(int _drawCount, int _index) const;

    void Apply(const Move& _move);
    // The player's actions of a move: stock taps first when the card comes from the talon.
    void AppendActions(const Move& _move, int _drawCount, std::vector<TableMove>& _out) const;
    // Two cards of one number and colour are twins: a run on one of them may move onto the other whenever
    // that one is a column's top, and back again. Moves every such run onto the twin of lower id, so that
    // positions one such move apart are met as one; true when a run moved.
    bool SettleTwins(std::vector<Move>& _made);
    // The runs that could move onto their twin in a settled position: the first card of each and the twin.
    int TwinMoves(std::array<std::array<CardId, 2>, COLUMNS>& _out) const;
    // Moves the run headed by _head onto the column whose top is _twin.
    void MoveOntoTwin(CardId _head, CardId _twin, std::vector<Move>& _made);
    // Exact: two positions get the same key exactly when every future of play is the same for both.
    PositionKey Key(int _drawCount) const;
};

// Three to a tap, the talon's top as a key holds it: the count of talon cards, or 0 wherever taps alone
// lead round to the turned talon.
int KeyPointer(const PositionKey& _key);
// The key of the same position with the talon's top at _drawn, which must not lie on that cycle.
PositionKey WithKeyPointer(PositionKey _key, int _drawn);

// Throws std::invalid_argument when the table does not hold the 52 cards once each, or when a column
// holds a face-up card that is no part of one run at its top.
Position FromTable(const SolverTable& _table);

}  // namespace solver
