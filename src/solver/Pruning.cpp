// The pruning rules of the search of every line and the arguments that they keep every win.
#include "solver/Pruning.h"

#include <cstring>

namespace solver {

// Emptying a column serves only to let a King in (the run moved off it does nothing on its new host that
// it could not do where it was; moved along with its host's run, or onto its host's twin, it could have
// gone there later), so a winning line can empty the column right before a King goes into it instead; if
// another column is empty then, the King can go there (columns without face-down cards are alike), and
// the column is emptied later or not at all. So a column is emptied only while none is empty and a King
// can go into it at once: heading a run over face-down cards, within reach in the stock or talon, or at
// the top of its foundation.
bool KingReady(const Position& _p, uint64_t _reachableIndices) {
    for (int c = 0; c < COLUMNS; ++c) {
        if (_p.length[c] == 0) return false;
    }
    for (int c = 0; c < COLUMNS; ++c) {
        if (_p.faceDown[c] > 0 && RankOf(_p.column[c][_p.faceDown[c]]) == RANKS) return true;
    }
    for (int i = 0; i < _p.sequenceLength; ++i) {
        if ((_reachableIndices >> i & 1u) != 0 && RankOf(_p.sequence[i]) == RANKS) return true;
    }
    for (int s = 0; s < SUITS; ++s) {
        if (_p.home[s] == RANKS) return true;
    }
    return false;
}

// A card X brought down from its foundation serves only to take a card one lower of the other colour,
// or to let the card below it on its foundation come down onto a card of X's number and the other colour:
// sent home again it undoes itself, carried along by the run beneath it or moved onto the twin of its
// host it does nothing it could not do from the foundation. So a winning line can bring X down right
// before the first move that uses it, onto the card it then lies on, with the same moves otherwise or
// fewer (no move between needs X down, and its foundation takes nothing else meanwhile). Doing so for
// each card brought down, latest first, leaves only other cards coming down between a card coming down
// and its use (several may wait for one move: the card below X coming down onto a card brought down as
// well), and those turn no card over and leave the stock and talon alone. So when X comes down, the card
// going onto it is already face up in a column (inside a run it lies on X's twin, and moves with the run
// above it), within reach in the stock or talon, or home; or the card that the one below X would go onto
// is a column's top or home. Nothing needs an Ace or a Two brought down: an Ace can always go home
// instead of onto a Two. _usable holds the face-up cards, those within reach in the stock and talon and
// those home.
bool DownMayHelp(const Position& _p, uint64_t _usable, int _suit) {
    const int rank = _p.home[_suit];
    if (rank <= 2) return false;
    const uint64_t tops = _p.topCards;
    const auto has = [](uint64_t _set, int _card) { return ((_set >> _card) & 1u) != 0; };
    for (int other = 0; other < SUITS; ++other) {
        if (IsRed(other) == IsRed(_suit)) continue;
        const int guest = other * RANKS + rank - 2;
        const int below = other * RANKS + rank - 1;
        if (has(_usable, guest) || has(tops, below) || _p.home[other] >= rank) return true;
    }
    return false;
}

// The usable cards are those a card brought down could use, as DownMayHelp says: face up in a column, within
// reach in the stock or talon, or home. The ready cards may move onto another at once, or after cards come
// down from above them: face up in a column (a card inside a run lies on the twin of any card it could go
// onto, and moves onto it with the run above), in the stock or talon in draw one, and home anywhere on a
// foundation.
void UsableAndReadyCards(const Position& _p, uint64_t _reachableIndices, uint64_t& _usable,
                         uint64_t& _ready) {
    // Every face-up card of a column is its top or covered.
    uint64_t both = _p.covered | _p.topCards;
    for (int s = 0; s < SUITS; ++s) both |= ((uint64_t{1} << _p.home[s]) - 1) << (s * RANKS);
    uint64_t reachable = 0;
    uint64_t sequence = 0;
    for (int i = 0; i < _p.sequenceLength; ++i) {
        const uint64_t bit = uint64_t{1} << _p.sequence[i];
        sequence |= bit;
        reachable |= (_reachableIndices >> i & 1u) != 0 ? bit : 0;
    }
    _usable = both | reachable;
    _ready = both | sequence;
}

// Three to a tap, taking a card from the talon can bring others within reach; one to a tap, every card of
// the stock and talon stays within reach anyway, and a card from there onto a column serves only to take
// a card one lower of the other colour (it can go home straight from the talon, and it only rides along
// when the run beneath it moves). So a winning line can make such a move right before the move that puts
// a card on it instead, or right before the cards that come down from the foundations just before that
// move (with the same moves otherwise: in the meantime no move needs the card there, and its host stays
// at its column's top, or it lies on the host's twin, which is where the card then goes); a move that
// never gets one can be left out. Placed before those cards come down rather than among them, it leaves
// each card brought down right before its use, as DownMayHelp wants: the card below one brought down may
// come down onto the card placed. Then the card going onto it is face up in a column, in the stock or
// talon, or home, under the cards that come down first. The safe moves home are the same either way, as
// a card moved within the stock or talon changes none of them.
//
// A card of the stock or talon that can go home goes there rather than onto a column, in either mode: both
// take it from the same place in the stock and talon. So does a column's only face-up card: both lay bare
// the same card. A line that puts such a card onto a column can send it home instead and bring it down
// onto the card it then lies on right before the first move that needs it on the table (a card put onto
// it, or the card below it on its foundation coming down), or leave it home if its next move is home:
// nothing of its suit goes home or comes down meanwhile. That line has one move more at most but one
// card fewer put onto a column on its own (from the stock and talon, or as a column's only face-up
// card), and no other rule of the search adds such moves to a line, so the search still meets a winning
// line by always making one of these counts smaller and never the other one larger.
bool PlacingMayHelp(const Position& _p, int _drawCount, uint64_t _ready, CardId _card) {
    if (_p.GoesHome(_card)) return false;
    return _drawCount != 1 || (GuestsOf(_card) & _ready) != 0;
}

// The deadlock proof asks whether every card can still go home; a move that turns no card over, sends
// none home and takes none from the stock and talon seldom changes its answer (a card brought down can go
// home again from where it lies), so it is asked only after the other moves (skipping it never loses a
// win: the search just goes on).
bool MayDeadlock(const Position& _before, const Position& _after) {
    // Adds the small counts as the bytes of one word: each partial sum stays below 256, so no byte carries.
    const auto count = [](const auto& _values) {
        uint64_t word = 0;
        std::memcpy(&word, _values.data(), sizeof _values);
        return static_cast<int>((word * 0x0101010101010101ull) >> 56);
    };
    return count(_before.faceDown) != count(_after.faceDown) || count(_before.home) < count(_after.home) ||
           _before.sequenceLength != _after.sequenceLength;
}

}  // namespace solver
