// What a move is worth and how it sounds: the table's callers start the score display with these.
#pragma once

#include <optional>
#include <string_view>

#include "table/Card.h"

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
