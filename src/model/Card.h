// One playing card: its suit and number, the kinds of pile, and the integer card code of deal data.
#pragma once

#include <cstdint>

enum class eSUIT_TYPE : uint8_t { none = 0, spade = 1, diamond = 2, heart = 3, club = 4, max = 5 };

// The kind of pile a card lies in.
enum class eLINK_STATUS : uint8_t { none = 0, foundations = 1, talon = 2, stock = 3, tableau = 4, max = 5 };

inline constexpr int CARD_ACE = 1;
inline constexpr int CARD_JACK = 11;
inline constexpr int CARD_QUEEN = 12;
inline constexpr int CARD_KING = 13;
inline constexpr int SUIT_CNT = 4;
inline constexpr int CARDS_PER_SUIT = 13;

struct Card {
    bool is_open = false;
    eSUIT_TYPE suit_type = eSUIT_TYPE::none;
    int number = 0;

    constexpr Card() = default;
    constexpr Card(bool _isOpen, eSUIT_TYPE _suit, int _number)
        : is_open(_isOpen), suit_type(_suit), number(_number) {}
    bool operator==(const Card&) const = default;
};

// A card in deal data: open flag x 1000 + suit x 100 + number; 0 is "no card".
struct CardCode {
    static constexpr int OPEN = 1000;
    static constexpr int SUIT = 100;

    static constexpr int Make(bool _open, eSUIT_TYPE _suit, int _number) {
        return (_open ? OPEN : 0) + static_cast<int>(_suit) * SUIT + _number;
    }
    static constexpr int Make(const Card& _card) {
        return Make(_card.is_open, _card.suit_type, _card.number);
    }
    static constexpr eSUIT_TYPE Suit(int _code) { return static_cast<eSUIT_TYPE>((_code % OPEN) / SUIT); }
    static constexpr int Number(int _code) { return _code % SUIT; }
    static constexpr bool IsOpen(int _code) { return _code > OPEN; }
    static constexpr int Opened(int _code) { return _code % OPEN + OPEN; }
    static constexpr int Closed(int _code) { return _code % OPEN; }
    static constexpr Card ToCard(int _code) { return Card(IsOpen(_code), Suit(_code), Number(_code)); }
    // A code that names one of the 52 cards, face up or down.
    static constexpr bool IsValid(int _code) {
        if (_code <= 0 || _code >= 2 * OPEN) return false;
        const int suit = (_code % OPEN) / SUIT;
        const int number = Number(_code);
        return suit >= 1 && suit <= SUIT_CNT && number >= CARD_ACE && number <= CARD_KING;
    }
};
