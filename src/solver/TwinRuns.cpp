// Runs on twin hosts, and the argument that positions differing only in which run lies on which host can
// do the same.
//
// Let twins X and X' (one number and colour) lie face up in columns, each under a run: U on X, V on X'.
// The first cards of U and V are the two cards one lower of the other colour, twins too. Say B is A with
// U and V traded. Each move from A has one from B that does the same to the same cards: the cards at the
// columns' tops, the first face-up card of each column and everything beneath X and X' are the same in
// both. A move that takes the first card of U off X (onto another column, or home) takes it off X' in B;
// then X lies bare in A with V still on X', and X' in B with V on X: one twin move apart, which the search
// treats as one position (Position::SettleTwins). A move of part of U or V (onto a twin of the card beneath
// it), a card onto U's or V's top or one of them home does the same in both, and the runs stay on the
// same hosts. A move of a run from beneath X carries X with U in A and X with V in B, to the same place. A
// card turns over only when a column's last face-up card leaves, which X and X' are not. Any other move
// leaves both runs where they are. Each rule of the search asks only about the cards at the tops, the
// first face-up cards and what lies beneath, and the waits name cards, not columns; so it allows the same
// moves in both. Lines from A and B thus match move for move, and a position won in n moves from one is
// won in n from the other: positions of one key win alike, as the table of seen positions needs.
//
// Trading the runs on one pair of hosts changes nothing about what lies on any other pair, as each run
// moves whole; so putting each pair in order once gives the same position from any of those orders.
#include "solver/TwinRuns.h"

#include <algorithm>
#include <array>
#include <bit>

namespace solver {

namespace {

constexpr uint64_t ONE_SUIT = (uint64_t{1} << RANKS) - 1;
constexpr int SPADES = 0;
constexpr int DIAMONDS = 1;
constexpr int HEARTS = 2;
constexpr int CLUBS = 3;

// The lower twin of each pair whose both cards have a card on them, one bit each: spades and diamonds.
uint64_t CoveredTwins(uint64_t _covered) {
    const auto suit = [&](int _suit) { return (_covered >> (_suit * RANKS)) & ONE_SUIT; };
    return (suit(SPADES) & suit(CLUBS)) << (SPADES * RANKS) | (suit(DIAMONDS) & suit(HEARTS))
                                                                  << (DIAMONDS * RANKS);
}

struct Place {
    int column = -1;
    int index = -1;
};

Place Find(const Position& _p, CardId _card) {
    // A face-up card lies in its column's run at the place its rank gives.
    for (int c = 0; c < COLUMNS; ++c) {
        if (const int i = _p.RunIndex(c, _card); i >= 0) return {c, i};
    }
    return {};
}

}  // namespace

bool OrderTwinRuns(Position& _p) {
    bool any = false;
    for (uint64_t pairs = CoveredTwins(_p.covered); pairs != 0; pairs &= pairs - 1) {
        const CardId lower = static_cast<CardId>(std::countr_zero(pairs));
        const Place low = Find(_p, lower);
        const Place high = Find(_p, TwinOf(lower));
        if (low.column < 0 || high.column < 0) continue;
        auto& lowColumn = _p.column[low.column];
        auto& highColumn = _p.column[high.column];
        if (lowColumn[low.index + 1] < highColumn[high.index + 1]) continue;
        const int lowRun = _p.length[low.column] - low.index - 1;
        const int highRun = _p.length[high.column] - high.index - 1;
        std::array<CardId, COLUMN_CAPACITY> run;
        std::copy_n(lowColumn.begin() + low.index + 1, lowRun, run.begin());
        std::copy_n(highColumn.begin() + high.index + 1, highRun, lowColumn.begin() + low.index + 1);
        std::copy_n(run.begin(), lowRun, highColumn.begin() + high.index + 1);
        _p.length[low.column] = static_cast<uint8_t>(low.index + 1 + highRun);
        _p.length[high.column] = static_cast<uint8_t>(high.index + 1 + lowRun);
        any = true;
    }
    return any;
}

PositionKey OrderedKey(const Position& _position, int _drawCount) {
    if (CoveredTwins(_position.covered) == 0) return _position.Key(_drawCount);
    Position ordered = _position;
    OrderTwinRuns(ordered);
    return ordered.Key(_drawCount);
}

}  // namespace solver
