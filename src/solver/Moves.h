// The moves of a search position: their buckets and ranking, the twin moves' variants, and the safe moves
// home made at once. Shared by the narrow search and the search of every line.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "solver/Position.h"

namespace solver {

// Earlier buckets are tried first.
enum class eORDER : uint8_t {
    uncovering_home = 0,  // a column's top card home, turning a face-down card
    talon_home,
    uncovering_run,  // a whole run off face-down cards
    column_home,
    talon_down,
    emptying_run,  // a whole column onto another, leaving it empty
    foundation_down,
    max
};

struct RankedMove {
    Move move;
    uint8_t variant;  // which twin moves come first, one bit each
    eORDER order;
    int weight;  // within a bucket, higher first
    // Within a weight, lower first: a restart's draw, else 0.
    uint32_t tie = 0;
    // The variant's twin moves as made on the frame's position, so that a child need not look for them.
    std::array<Move, 2> twin{};
};

// What the variants of a position share: twin moves change neither the stock and talon nor any King,
// nor turn a card, nor send one home.
struct Shared {
    int drawCount = 1;
    bool eager = false;
    // Whether emptying a column may help: KingReady.
    bool kingWaits = false;
    uint64_t usable = 0;
    // The cards that could go onto a card at once: see PlacingMayHelp.
    uint64_t ready = 0;
    // The stock and talon indices within reach, one bit each.
    uint64_t reachableIndices = 0;
    // While cards wait, the columns that moves other than cards brought down may put cards onto, and
    // whether they may send cards home: MayMoveWhile keeps no others, so they are not made.
    unsigned onto = (1u << COLUMNS) - 1;
    bool homeMoves = true;
};

// A twin move lays bare the card its run lay on. In a variant only the moves that use each card so laid
// bare are new: one that moves it (home, or with the run beneath it) or puts a card onto it. Any other
// move leads where one of the position's own or of a smaller variant leads, but for twin moves, which
// go back and forth. _bare holds the column of each laid-bare card, one per bit of the variant.
void GenerateMoves(const Position& _p, const Shared& _shared, uint8_t _variant,
                   const std::array<int8_t, COLUMNS>& _bare, std::vector<RankedMove>& _out);

// The safe moves home and the twin moves, until neither finds anything more to do.
void Settle(Position& _position, int _drawCount, bool _eager, std::vector<Move>& _made);

// Makes the twin moves of the variant; _bare gets the column of the card each one laid bare.
void ApplyVariant(Position& _position, const std::array<std::array<CardId, 2>, COLUMNS>& _twins,
                  uint8_t _variant, std::vector<Move>& _made, std::array<int8_t, COLUMNS>& _bare);

// The other order of a restart of the narrow search. A depth-first search that went wrong near the root
// can spend its whole budget beneath that choice; another order leads elsewhere first. A column's top
// card going home to turn a card still comes first and a run that empties a column last, but the moves
// between (a card home, a run onto another column, a talon card down) fall into those buckets at random,
// and ties fall at random. Each move's draw depends on the seed and the move alone, so a restart is
// reproducible.
void ShuffleMoves(std::vector<RankedMove>& _moves, size_t _begin, uint64_t _seed);

// Most variants have no move of their own. A move of a variant uses every card its twin moves laid bare,
// so a variant can have one only if: for one twin move, the laid-bare card goes home, its column's run
// finds a place, or a card that may move (a column's first face-up card, a reachable talon card, a
// foundation's top) goes onto it; for two twin moves in four different columns, one column's run goes
// onto the other's laid-bare card. Variants that fail this are passed over without being made.
class VariantFilter {
public:
    // _columns holds the column of each twin move's run, as TwinMoves gives it.
    VariantFilter(const Position& _p, const Shared& _shared,
                  const std::array<std::array<CardId, 2>, COLUMNS>& _twins,
                  const std::array<int8_t, COLUMNS>& _columns, int _twinCount);
    bool MayHaveMoves(unsigned _variant) const;

private:
    std::array<int8_t, COLUMNS> mColumn{};
    std::array<int8_t, COLUMNS> mTarget{};
    std::array<CardId, COLUMNS> mBare{};
    std::array<CardId, COLUMNS> mBase{};
    std::array<bool, COLUMNS> mSingle{};
};

}  // namespace solver
