// The deadlock proof: a relaxed game where every move the real one allows stays possible, played to its end.
//
// The relaxed game never takes a possibility away: for each card it only asks whether the card can ever
// leave its place, ever lie at a column's top, ever go home, and whether a column can ever be empty. It
// starts from nothing and adds whatever the rules allow until nothing more can be added:
// - a card in a column can lie at a column's top once every card above it can leave, or once it can
//   leave itself;
// - a card can leave when it can go home from a column's top (an Ace, or its suit's next lower card can
//   go home), when it is face up or laid bare and one of its two hosts (the cards of the other colour one
//   higher) can lie at a column's top, or when it is a King and a column can be empty;
// - a card of the stock or talon within reach, or one home already, can be put at a column's top once a
//   host can lie at one (or it is a King and a column can be empty); a stock or talon card within reach
//   can go home once its suit's next lower card can;
// - in draw one every card of the stock and talon is within reach; in draw three those the taps reach now
//   are, and once one of them can leave, so are the card before it and every card after it.
// Every real line of play keeps within it: before each move of a real line, the cards it needs (the card
// above that has left, the host at a column's top, the card one lower at home, the empty column) are
// already possible in the relaxed game, by the same argument for the moves before, so whatever the move
// makes real is possible there too. A card that leaves carried by the run beneath it lies on one of its
// hosts, which has left its place too and so can lie at a column's top. Three to a tap, a card comes to
// the talon's top where the taps reach it now, unless a card before it or the card right after it has
// left the stock and talon: their order and the pointer into them change only then. A position is won only
// with every card home, so a card that can never go home in the relaxed game proves that no line wins.
#include "solver/Deadlock.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace solver {

namespace {

using CardSet = uint64_t;

constexpr CardSet Bit(int _card) {
    return CardSet{1} << _card;
}

constexpr int KING = RANKS;

constexpr CardSet ALL_CARDS = Bit(CARDS) - 1;
constexpr CardSet ONE_SUIT = Bit(RANKS) - 1;

constexpr CardSet KINGS =
    Bit(KING - 1) | Bit(RANKS + KING - 1) | Bit(2 * RANKS + KING - 1) | Bit(3 * RANKS + KING - 1);
constexpr CardSet ACES = Bit(0) | Bit(RANKS) | Bit(2 * RANKS) | Bit(3 * RANKS);
constexpr int SPADES = 0;
constexpr int DIAMONDS = 1;
constexpr int HEARTS = 2;
constexpr int CLUBS = 3;

CardSet SuitBits(CardSet _cards, int _suit) {
    return (_cards >> (_suit * RANKS)) & ONE_SUIT;
}

// The cards one of whose hosts (of the other colour, one higher) is in _tops, and the Kings when a column
// can be empty.
CardSet Hosted(CardSet _tops, bool _empty) {
    const CardSet lower = (_tops >> 1) & ~KINGS;
    const CardSet underBlack = SuitBits(lower, SPADES) | SuitBits(lower, CLUBS);
    const CardSet underRed = SuitBits(lower, DIAMONDS) | SuitBits(lower, HEARTS);
    const CardSet hosted = underRed << (SPADES * RANKS) | underRed << (CLUBS * RANKS) |
                           underBlack << (DIAMONDS * RANKS) | underBlack << (HEARTS * RANKS);
    return _empty ? hosted | KINGS : hosted;
}

// The cards whose suit's next lower card is in _home, and the Aces.
CardSet FollowsHome(CardSet _home) {
    return ((_home << 1) & ~ACES & ALL_CARDS) | ACES;
}

// Each suit goes home from its Ace up for as long as each next card can reach a place to go home from.
CardSet HomeReach(CardSet _reach) {
    CardSet home = 0;
    for (int suit = 0; suit < SUITS; ++suit) {
        const int run = std::countr_one((_reach >> (suit * RANKS)) & ONE_SUIT);
        home |= (Bit(run) - 1) << (suit * RANKS);
    }
    return home;
}

}  // namespace

bool IsDeadlocked(const Position& _p, int _drawCount) {
    CardSet atHome = 0;
    for (int suit = 0; suit < SUITS; ++suit) atHome |= (Bit(_p.home[suit]) - 1) << (suit * RANKS);
    CardSet sequence = 0;
    for (int i = 0; i < _p.sequenceLength; ++i) sequence |= Bit(_p.sequence[i]);
    CardSet reachable = sequence;
    if (_drawCount != 1) {
        std::array<bool, CARDS> inReach;
        _p.Reachable(_drawCount, inReach);
        reachable = 0;
        for (int i = 0; i < _p.sequenceLength; ++i) reachable |= inReach[i] ? Bit(_p.sequence[i]) : 0;
    }

    // Column cards that can lie at a column's top are those that can be laid bare or can leave.
    CardSet left = 0;
    CardSet top = 0;
    bool empty = false;
    for (int c = 0; c < COLUMNS; ++c) empty = empty || _p.length[c] == 0;
    for (;;) {
        const CardSet leftBefore = left;
        const CardSet topBefore = top;
        const CardSet reachableBefore = reachable;
        const bool emptyBefore = empty;
        // The cards that only need a host to be put at a column's top.
        const CardSet placeable = atHome | reachable;
        const CardSet home = HomeReach(top | placeable);
        if (home == ALL_CARDS) return false;
        // Down a chain of hosts from a King: each round lays the next lower cards.
        CardSet hosted = Hosted(top, empty);
        for (CardSet laid = placeable & hosted & ~top; laid != 0; laid = placeable & hosted & ~top) {
            top |= laid;
            hosted = Hosted(top, empty);
        }
        const CardSet followsHome = FollowsHome(home);
        for (int c = 0; c < COLUMNS; ++c) {
            const auto& cards = _p.column[c];
            const int faceDown = _p.faceDown[c];
            CardSet above = 0;
            int i = _p.length[c] - 1;
            // From the top down, so that a card leaving lays the next one bare in the same sweep.
            for (; i >= 0; --i) {
                const CardSet bit = Bit(cards[i]);
                const bool bare = (above & ~left) == 0;
                // A face-down card can do nothing before it is laid bare, nor can any card beneath it.
                if (!bare && i < faceDown) break;
                if (((bare ? followsHome : 0) | hosted) & bit) left |= bit;
                if (bare) top |= bit;
                above |= bit;
            }
            if (i < 0 && (above & ~left) == 0) empty = true;
        }
        top |= left;
        if (reachable != sequence) {
            for (int i = 0; i < _p.sequenceLength; ++i) {
                const CardSet bit = Bit(_p.sequence[i]);
                if ((reachable & bit) == 0 || ((followsHome | hosted) & bit) == 0) continue;
                for (int k = std::max(i - 1, 0); k < _p.sequenceLength; ++k) reachable |= Bit(_p.sequence[k]);
                break;
            }
        }
        if (left == leftBefore && top == topBefore && reachable == reachableBefore && empty == emptyBefore)
            break;
    }
    return HomeReach(top | atHome | reachable) != ALL_CARDS;
}

}  // namespace solver
