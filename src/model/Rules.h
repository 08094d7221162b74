// Where a card may go: the rules of Klondike as pure functions, shared by the live table and the deal tester.
#pragma once

#include <optional>

#include "model/Card.h"

// Two suits have the same colour when they are equal or add up to 5 (spade with club, diamond with heart).
constexpr bool IsSameColor(eSUIT_TYPE _a, eSUIT_TYPE _b) {
    return _a == _b || static_cast<int>(_a) + static_cast<int>(_b) == static_cast<int>(eSUIT_TYPE::max);
}

constexpr bool IsKing(int _number) {
    return _number > CARD_QUEEN;
}

// A foundation (top card, or none when empty) takes an Ace when empty, else the next card of its suit.
constexpr bool FoundationAccepts(const std::optional<Card>& _top, const Card& _card) {
    if (!_top) return _card.number == CARD_ACE;
    return _top->suit_type == _card.suit_type && _top->number + 1 == _card.number;
}

// A column (top card, or none when empty) takes a King when empty, else a card of the other colour one lower.
constexpr bool TableauAccepts(const std::optional<Card>& _top, const Card& _card) {
    if (!_top) return IsKing(_card.number);
    return !IsSameColor(_top->suit_type, _card.suit_type) && _top->number == _card.number + 1;
}
