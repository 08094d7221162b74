// What a move is worth and how it sounds (the table's callers start the score display with these),
// and what a win pays.
#pragma once

#include <optional>
#include <string_view>

#include "model/Card.h"

enum class eMOVE_KIND : uint8_t {
    talon_to_foundation,
    tableau_to_foundation,
    talon_to_tableau,
    tableau_to_tableau,
    foundation_to_tableau,
    foundation_to_foundation,
    auto_complete,
    max,
};

struct MoveScore {
    eMOVE_KIND kind;
    std::optional<int> tap;   // none: a tap never makes this move
    std::optional<int> drag;  // none: a drag never makes this move
    std::string_view sound;
};

inline constexpr std::string_view SOUND_CARD = "Sound/se_card00";
inline constexpr std::string_view SOUND_HOME = "Sound/se_upgrade00";
// A move the rules refuse.
inline constexpr std::string_view SOUND_WRONG = "Sound/se_wrong00";

// The pile operations never score; the caller applies the amount when the card has landed.
inline constexpr MoveScore MOVE_SCORES[] = {
    {eMOVE_KIND::talon_to_foundation, 100, 100, SOUND_HOME},
    {eMOVE_KIND::tableau_to_foundation, 100, 100, SOUND_HOME},
    {eMOVE_KIND::talon_to_tableau, 100, 0, SOUND_CARD},
    {eMOVE_KIND::tableau_to_tableau, 0, 0, SOUND_CARD},
    {eMOVE_KIND::foundation_to_tableau, -100, -100, SOUND_CARD},
    {eMOVE_KIND::foundation_to_foundation, std::nullopt, 0, SOUND_CARD},
    {eMOVE_KIND::auto_complete, 100, std::nullopt, SOUND_CARD},
};

constexpr const MoveScore& GetMoveScore(eMOVE_KIND _kind) {
    return MOVE_SCORES[static_cast<int>(_kind)];
}

// The kind of a player's move between two piles; none for moves the table never scores.
constexpr std::optional<eMOVE_KIND> MoveKindOf(eLINK_STATUS _from, eLINK_STATUS _to) {
    using enum eLINK_STATUS;
    if (_to == foundations) {
        if (_from == talon) return eMOVE_KIND::talon_to_foundation;
        if (_from == tableau) return eMOVE_KIND::tableau_to_foundation;
        if (_from == foundations) return eMOVE_KIND::foundation_to_foundation;
    }
    if (_to == tableau) {
        if (_from == talon) return eMOVE_KIND::talon_to_tableau;
        if (_from == tableau) return eMOVE_KIND::tableau_to_tableau;
        if (_from == foundations) return eMOVE_KIND::foundation_to_tableau;
    }
    return std::nullopt;
}

// A win pays gold by the seconds played (time under a popup does not count), twice over on a
// townsperson's bonus deal.
inline constexpr int WIN_GOLD_FAST = 230;
inline constexpr int WIN_GOLD_MEDIUM = 220;
inline constexpr int WIN_GOLD_SLOW = 210;
inline constexpr float WIN_FAST_SECONDS = 60;
inline constexpr float WIN_MEDIUM_SECONDS = 120;
inline constexpr int WIN_BONUS_MULTIPLIER = 2;

// Gold a win pays for the exact seconds played; the result popup shows the same amount.
constexpr int StageClearGold(float _playTime, bool _isDouble) {
    const int gold = _playTime <= WIN_FAST_SECONDS     ? WIN_GOLD_FAST
                     : _playTime <= WIN_MEDIUM_SECONDS ? WIN_GOLD_MEDIUM
                                                       : WIN_GOLD_SLOW;
    return gold * (_isDouble ? WIN_BONUS_MULTIPLIER : 1);
}
