// What the table remembers between moves: undo records, hint records and the cards a shuffle hides.
#pragma once

#include <vector>

#include "engine/Math2D.h"
#include "table/Card.h"

class CardObj;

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

struct UndoData {
    std::vector<CardObj*> card_objs;
    GameData::Undo undo;
};

// One card of a hint: where it lies and where it may go.
struct HintCard {
    CardObj* obj = nullptr;
    engine::Vec2 origin_pos;
    eLINK_STATUS origin_link = eLINK_STATUS::none;
    int origin_group = 0;
    engine::Vec2 target_pos;
    eLINK_STATUS target_link = eLINK_STATUS::none;
    int target_group = 0;
};

// A face-down column card during a shuffle, and the place it returns to.
struct ShuffleCard {
    CardObj* obj = nullptr;
    engine::Vec2 pos;
};
