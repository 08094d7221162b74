// The card table's options from the settings, each a switch kept in the preference store on this device
// (they travel with no cloud copy) and off until the player turns it on.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

enum class eTABLE_OPTION : uint8_t {
    win_check = 0,    // "Can this still be won?" in the pause menu
    no_win_notice,    // the stuck notice as soon as the solver proves that no win is left
    four_colour,      // clubs green, diamonds blue, hearts red, spades black, with large indices
    left_handed,      // stock and talon on the left, foundations on the right, item buttons mirrored
    move_counter,     // the moves of the deal beside score and time
    draw_mode_shown,  // one card or three a tap, on the table
    max
};

namespace TableOptions {

inline constexpr size_t COUNT = static_cast<size_t>(eTABLE_OPTION::max);

// The preference store's key of each option.
inline constexpr std::array<std::string_view, COUNT> KEYS = {"table_win_check",    "table_no_win_notice",
                                                             "table_four_colour",  "table_left_handed",
                                                             "table_move_counter", "table_draw_mode_shown"};

bool Get(eTABLE_OPTION _option);
void Set(eTABLE_OPTION _option, bool _on);

}  // namespace TableOptions
