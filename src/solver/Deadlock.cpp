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
// - a card of the stock or talon, or one home already, can be put at a column's top once a host can lie
//   at one (or it is a King and a column can be empty); a stock or talon card can go home once its suit's
//   next lower card can, as though every card of the stock came within reach.
// Every real line of play keeps within it: before each move of a real line, the cards it needs (the card
// above that has left, the host at a column's top, the card one lower at home, the empty column) are
// already possible in the relaxed game, by the same argument for the moves before, so whatever the move
// makes real is possible there too. A card that leaves carried by the run beneath it lies on one of its
// hosts, which has left its place too and so can lie at a column's top. A position is won only with every
// card home, so a card that can never go home in the relaxed game proves that no line wins.
#include "solver/Deadlock.h"

#include <bit>
#include <cstdint>

namespace solver {

namespace {

using CardSet = uint64_t;

constexpr CardSet Bit(int _card) {
    return CardSet{1} << _card;
}

constexpr int ACE = 1;
constexpr int KING = RANKS;

// The two cards a card may be put onto in a column: of the other colour, one higher.
constexpr std::array<CardSet, CARDS> MakeHosts() {
    std::array<CardSet, CARDS> hosts{};
    for (int card = 0; card < CARDS; ++card) {
        if (RankOf(static_cast<CardId>(card)) == KING) continue;
        for (int suit = 0; suit < SUITS; ++suit) {
            if (IsRed(suit) != IsRed(SuitOf(static_cast<CardId>(card))))
                hosts[card] |= Bit(suit * RANKS + card % RANKS + 1);
        }
    }
    return hosts;
}

constexpr std::array<CardSet, CARDS> HOSTS = MakeHosts();

struct Possible {
    CardSet left = 0;
    CardSet top = 0;
    CardSet home = 0;
    bool empty = false;

    bool operator==(const Possible&) const = default;
};

}  // namespace

bool IsDeadlocked(const Position& _p) {
    CardSet atHome = 0;
    for (int suit = 0; suit < SUITS; ++suit) {
        for (int rank = ACE; rank <= _p.home[suit]; ++rank) atHome |= Bit(suit * RANKS + rank - 1);
    }
    CardSet loose = 0;
    for (int i = 0; i < _p.sequenceLength; ++i) loose |= Bit(_p.sequence[i]);
    // The cards that only need a host to be put at a column's top.
    const CardSet placeable = atHome | loose;

    Possible can;
    can.home = atHome;
    for (int c = 0; c < COLUMNS; ++c) can.empty = can.empty || _p.length[c] == 0;

    for (Possible before;;) {
        before = can;
        const auto followsHome = [&](CardId _card) {
            return RankOf(_card) == ACE || (can.home & Bit(_card - 1)) != 0;
        };
        const auto hosted = [&](CardId _card) {
            return (HOSTS[_card] & can.top) != 0 || (RankOf(_card) == KING && can.empty);
        };
        for (int c = 0; c < COLUMNS; ++c) {
            const auto& cards = _p.column[c];
            const int faceDown = _p.faceDown[c];
            CardSet above = 0;
            int i = _p.length[c] - 1;
            // From the top down, so that a card leaving lays the next one bare in the same sweep.
            for (; i >= 0; --i) {
                const CardId card = cards[i];
                const bool bare = (above & ~can.left) == 0;
                // A face-down card can do nothing before it is laid bare, nor can any card beneath it.
                if (!bare && i < faceDown) break;
                if ((bare && followsHome(card)) || hosted(card)) can.left |= Bit(card);
                const bool left = (can.left & Bit(card)) != 0;
                if (bare || left) {
                    can.top |= Bit(card);
                    if (followsHome(card)) can.home |= Bit(card);
                }
                above |= Bit(card);
            }
            if (i < 0 && (above & ~can.left) == 0) can.empty = true;
        }
        for (CardSet rest = placeable & ~(can.top & can.home); rest != 0; rest &= rest - 1) {
            const auto card = static_cast<CardId>(std::countr_zero(rest));
            if (hosted(card)) can.top |= Bit(card);
            if ((loose & Bit(card)) != 0 && followsHome(card)) can.home |= Bit(card);
        }
        if (can == before) break;
    }
    return can.home != Bit(CARDS) - 1;
}

}  // namespace solver
