// What the table remembers of a move to take it back: the cards and the piles it went between.
#pragma once

#include <vector>

#include "model/Card.h"

namespace GameData {

// One recorded move.
struct Undo {
    std::vector<Card> objs;
    bool prev_open = false;  // the card beneath the moved cards was face up (a draw: true)
    int from_group = 0;
    eLINK_STATUS from_link_status = eLINK_STATUS::none;
    int to_group = 0;
    eLINK_STATUS to_link_status = eLINK_STATUS::none;
};

}  // namespace GameData
