// Pruning rules of the search of every line: which cards brought down, put from the stock onto a column or
// moved to empty a column may help a win, and when the deadlock proof is worth asking. Each rule says
// why no winning line is lost.
#pragma once

#include <array>
#include <cstdint>

#include "solver/Position.h"

namespace solver {

namespace detail {

// For each card, the two cards one higher (_step 1) or one lower (_step -1) of the other colour.
constexpr std::array<uint64_t, CARDS> OtherColourCards(int _step) {
    std::array<uint64_t, CARDS> cards{};
    for (int card = 0; card < CARDS; ++card) {
        const int rank = RankOf(static_cast<CardId>(card)) + _step;
        if (rank < 1 || rank > RANKS) continue;
        for (int suit = 0; suit < SUITS; ++suit) {
            if (IsRed(suit) != IsRed(SuitOf(static_cast<CardId>(card))))
                cards[card] |= uint64_t{1} << (suit * RANKS + rank - 1);
        }
    }
    return cards;
}
inline constexpr std::array<uint64_t, CARDS> HOSTS = OtherColourCards(1);
inline constexpr std::array<uint64_t, CARDS> GUESTS = OtherColourCards(-1);

}  // namespace detail

// The two cards one higher of the other colour, which _card may go onto, one bit each.
inline uint64_t HostsOf(CardId _card) {
    return detail::HOSTS[_card];
}
// The two cards one lower of the other colour, which may go onto _card, one bit each.
inline uint64_t GuestsOf(CardId _card) {
    return detail::GUESTS[_card];
}

// Whether emptying a column may help; _reachableIndices holds the stock and talon indices within reach, one
// bit each.
bool KingReady(const Position& _p, uint64_t _reachableIndices);

// Whether bringing down the top card of the foundation of _suit may help; _usable from UsableAndReadyCards.
bool DownMayHelp(const Position& _p, uint64_t _usable, int _suit);

// Whether putting _card from the stock or talon onto a column may help; _ready from UsableAndReadyCards.
bool PlacingMayHelp(const Position& _p, int _drawCount, uint64_t _ready, CardId _card);

// The cards DownMayHelp and PlacingMayHelp ask about, one bit each; _reachableIndices holds the stock and
// talon indices within reach, one bit each.
void UsableAndReadyCards(const Position& _p, uint64_t _reachableIndices, uint64_t& _usable, uint64_t& _ready);

// Whether the deadlock proof is worth asking after the move from _before to _after.
bool MayDeadlock(const Position& _before, const Position& _after);

}  // namespace solver
