// The deadlock proof: a relaxed game where every move the real one allows stays possible, played to its end.
//
// The relaxed game never takes a possibility away: for each card it only asks whether the card can ever
// leave its place by a move of its own, ever lie at a column's top, ever go home, and whether a column can
// ever be empty. It starts from nothing and adds whatever the rules allow until nothing more can
// be added:
// - a card in a column can lie at a column's top when it is the column's top card, or once the card right
//   above it can leave by a move of its own;
// - a card leaves its place by a move of its own when it can go home from a column's top (an Ace, or its
// suit's next
//   lower card can go home), when it is face up or laid bare and one of its two hosts (the cards of the
//   other colour one higher) can lie at a column's top, or when it is a King and a column can be empty;
//   the cards on it go with it;
// - a card of the stock or talon within reach, one home already or one that can go home, can be put at a
//   column's top once a host can lie at one (or it is a King and a column can be empty); a stock or talon
//   card within reach can go home once its suit's next lower card can;
// - in draw one every card of the stock and talon is within reach; in draw three those the taps reach now
//   are, and those the taps can bring to the talon's top once cards within reach that can leave have been
//   taken out (TalonReach).
// Every real line of play keeps within it: before each move of a real line, the cards it needs (the host at
// a column's top, the card one lower at home, the empty column, the card itself at a column's top or face
// up) are already possible in the relaxed game, by the same argument for the moves before, so whatever the
// move makes real is possible there too. The card right above a card stays on it, wherever it is carried,
// until it leaves by a move of its own, so a card that had one lies at a column's top only after that
// move; a card brought back from the foundation was home first. Three to a tap, only a card that leaves
// changes the order of the stock and talon or the pointer into them, as TalonReach says. A position is won
// only with every card home, so a card that can never go home in the relaxed game proves that no line wins.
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
constexpr int DRAW_THREE = 3;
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
    // Each suit in a lane of sixteen bits, so that adding one to every lane at once keeps the lanes apart:
    // a lane's run of ones from its Ace is then what the sum cleared.
    constexpr int LANE = 16;
    constexpr uint64_t LANE_ONES = 0x0001000100010001ull;
    uint64_t lanes = 0;
    for (int suit = 0; suit < SUITS; ++suit)
        lanes |= ((_reach >> (suit * RANKS)) & ONE_SUIT) << (suit * LANE);
    const uint64_t runs = lanes & ~(lanes + LANE_ONES);
    CardSet home = 0;
    for (int suit = 0; suit < SUITS; ++suit) home |= ((runs >> (suit * LANE)) & ONE_SUIT) << (suit * RANKS);
    return home;
}

}  // namespace

bool IsDeadlocked(const Position& _p, int _drawCount) {
    CardSet atHome = 0;
    for (int suit = 0; suit < SUITS; ++suit) atHome |= (Bit(_p.home[suit]) - 1) << (suit * RANKS);
    const int length = _p.sequenceLength;
    const uint64_t allIndices = (uint64_t{1} << length) - 1;
    const auto cardsAt = [&](uint64_t _indices) {
        CardSet cards = 0;
        for (; _indices != 0; _indices &= _indices - 1) cards |= Bit(_p.sequence[std::countr_zero(_indices)]);
        return cards;
    };
    // The sequence indices within reach now and ever, one bit each, and the cards at the latter.
    const uint64_t reachNow = _p.ReachableIndices(_drawCount);
    uint64_t reachIndices = reachNow;
    CardSet reachable = cardsAt(reachIndices);
    // Three to a tap: the sequence indices that can be taken out, one bit each.
    uint64_t leaving = 0;

    // The column cards that can leave their place by a move of their own.
    CardSet left = 0;
    // Each column's top card lies at its top from the start; known at once, it hosts from the first sweep on.
    CardSet top = _p.topCards;
    bool empty = false;
    for (int c = 0; c < COLUMNS; ++c) empty = empty || _p.length[c] == 0;
    CardSet hosted = 0;
    CardSet followsHome = 0;
    // What the cards at a column's top, the empty column and the cards within reach allow; true once every
    // card can go home. Every rule only ever adds, so asking it again as soon as one of them grows, rather
    // than once a sweep, reaches the same end in fewer sweeps.
    CardSet home = 0;
    // The cards that only need a host to be put at a column's top, those that can go home among them.
    CardSet placeable = 0;
    // Down a chain of hosts from a King: each round lays the next lower cards. None of them is a column's
    // card, so none changes where the suits can go home.
    const auto layChain = [&] {
        for (CardSet laid = placeable & hosted & ~top; laid != 0; laid = placeable & hosted & ~top) {
            top |= laid;
            hosted = Hosted(top, empty);
        }
    };
    const auto spread = [&] {
        home = HomeReach(top | atHome | reachable);
        if (home == ALL_CARDS) return true;
        placeable = atHome | reachable | home;
        hosted = Hosted(top, empty);
        layChain();
        followsHome = FollowsHome(home);
        return false;
    };
    // The same after a sweep laid _newTops at a column's top and emptied no column: the suits go home
    // further only when one of them is the next card of its suit, and the cards hosted grow by theirs.
    const auto spreadTops = [&](CardSet _newTops) {
        if ((_newTops & followsHome & ~home) != 0) return spread();
        hosted |= Hosted(_newTops, false);
        layChain();
        return false;
    };
    // A sweep of a column depends on nothing from outside it but whether its cards are hosted or follow a
    // card that can go home (only its own sweep lays its cards at a column's top), and sweeping it again
    // with those unchanged finds nothing new: so it is swept again only when they changed for a card its
    // last sweep reached.
    std::array<CardSet, COLUMNS> asked{};
    std::array<CardSet, COLUMNS> askedHosted{};
    std::array<CardSet, COLUMNS> askedFollowsHome{};
    std::array<bool, COLUMNS> swept{};
    for (;;) {
        const CardSet leftBefore = left;
        const CardSet topBefore = top;
        const CardSet reachableBefore = reachable;
        const bool emptyBefore = empty;
        if (spread()) return false;
        for (int c = 0; c < COLUMNS; ++c) {
            if (swept[c] && (((hosted ^ askedHosted[c]) | ((followsHome ^ askedFollowsHome[c]) & top)) &
                             asked[c] & ~left) == 0)
                continue;
            swept[c] = true;
            askedHosted[c] = hosted;
            askedFollowsHome[c] = followsHome;
            const auto& cards = _p.column[c];
            const int faceDown = _p.faceDown[c];
            const CardSet columnTopBefore = top;
            const bool columnEmptyBefore = empty;
            CardSet reached = 0;
            // From the top down, so that a card leaving lays the next one bare in the same sweep.
            CardSet above = 0;  // the card right above, none at the top
            for (int i = _p.length[c] - 1; i >= 0; --i) {
                const CardSet bit = Bit(cards[i]);
                const bool bare = above == 0 || (left & above) != 0;
                // A face-down card can do nothing before it is laid bare, nor can any card beneath it.
                if (!bare && i < faceDown) break;
                reached |= bit;
                top |= bare ? bit : 0;
                left |= (((top & bit) != 0 ? followsHome : 0) | hosted) & bit;
                above = bit;
            }
            asked[c] = reached;
            if (_p.length[c] > 0 && (left & Bit(cards[0])) != 0) empty = true;
            if (empty != columnEmptyBefore) {
                if (spread()) return false;
            } else if (top != columnTopBefore && spreadTops(top & ~columnTopBefore)) {
                return false;
            }
        }
        // The cards within reach depend on no column but through what spread gives, so they are brought to
        // their end before the next sweep.
        while (reachIndices != allIndices) {
            const CardSet going = followsHome | hosted;
            uint64_t nowLeaving = 0;
            for (uint64_t m = reachIndices; m != 0; m &= m - 1) {
                const int i = std::countr_zero(m);
                if ((going & Bit(_p.sequence[i])) != 0) nowLeaving |= uint64_t{1} << i;
            }
            if (nowLeaving == leaving) break;
            leaving = nowLeaving;
            const uint64_t added = TalonReach(length, reachNow, leaving) & ~reachIndices;
            if (added == 0) break;
            reachIndices |= added;
            reachable |= cardsAt(added);
            if (spread()) return false;
        }
        if (left == leftBefore && top == topBefore && reachable == reachableBefore && empty == emptyBefore)
            break;
    }
    return HomeReach(top | atHome | reachable) != ALL_CARDS;
}

// Taking out the talon's top card is the only change to the stock and talon besides taps and turns. Take
// a card j as it comes to the top, and r, the cards before it taken out by then. The taps reach j from the
// talon's top beneath a card taken out after j only when every card between them was taken out, the one
// right after j too, and the same holds when j is the last card. Else, with r = 0, j lies where taps and
// turns alone bring it: it is in _now. With r = 1, the card i taken out before j was reached with nothing
// before it taken out, so at a multiple of three past the pointer or, after a turn, one short of a multiple
// of three; either j comes after a turn, its place less one then one short of a multiple of three, or the
// taps go on from beneath i to a multiple of three past it, where j lies as the taps alone would reach it.
// With r = 2 or more, after a turn the taps reach j, its place less r one short of a multiple of three.
// So j is in _now, or the card right after it can leave, or its place less r, with r at most the cards
// before it that can leave, is one short of a multiple of three.
uint64_t TalonReach(int _length, uint64_t _now, uint64_t _leaving) {
    uint64_t reach = _now;
    int leavingBefore = 0;
    for (int j = 0; j < _length; leavingBefore += static_cast<int>(_leaving >> j & 1u), ++j) {
        if ((_leaving >> (j + 1) & 1u) != 0 || (j + 1) % DRAW_THREE <= leavingBefore)
            reach |= uint64_t{1} << j;
    }
    return reach;
}

}  // namespace solver
