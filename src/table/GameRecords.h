// What the table remembers between moves about its card objects: undo records with the cards that
// moved, hint records and the cards a shuffle hides.
#pragma once

#include <vector>

#include "engine/Math2D.h"
#include "model/GameData.h"

class CardObj;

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
