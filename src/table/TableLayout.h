// Where everything of the table sits, in reference pixels of the 720 x 1280 canvas: the pile row and
// columns hang from the top edge, the item bar stands on the bottom edge. A left-handed table mirrors the
// pile row and the item bar; the columns keep their order.
#pragma once

#include "engine/Math2D.h"
#include "table/CardObj.h"

namespace TableLayout {

inline constexpr int BG_ORDER = -10;
inline constexpr int TABLE_ORDER = 0;
inline constexpr int SHOW_ORDER = 5;

// Card spacing, in table units (the table multiplies them by the canvas scale).
inline constexpr float TALON_OFFSET_X = 45;
inline constexpr float TABLEAU_OFFSET_Y = 20;
inline constexpr float TABLEAU_OPEN_OFFSET_Y = 45;

// Half the reference width: the table keeps to the middle 720 pixels of any screen.
inline constexpr float HALF_WIDTH = 360;
// Seven columns across 720 pixels: 96-pixel cards, 6 pixels apart.
inline constexpr float COLUMN_STEP = 102;
inline constexpr float HUD_HEIGHT = 112;
inline constexpr float HUD_BAR_WIDTH = 4000;  // wider than any screen
inline constexpr float HUD_SIDE_X = 300;
inline constexpr float HUD_FIELD_X = 150;
inline constexpr float HUD_FIELD_WIDTH = 150;
inline constexpr float HUD_STAGE_WIDTH = 150;
inline constexpr float ROUND_BUTTON = 84;
inline constexpr float PILE_ROW_Y = -(HUD_HEIGHT + 22 + CardObj::HEIGHT * 0.5f);
inline constexpr float COLUMN_ROW_Y = PILE_ROW_Y - CardObj::HEIGHT - 26;

inline constexpr float ITEM_WIDTH = 132;
inline constexpr float ITEM_HEIGHT = 118;
inline constexpr float ITEM_BAR_Y = 24 + ITEM_HEIGHT * 0.5f;
// The item bar keeps this far from the screen's sides.
inline constexpr float ITEM_BAR_MARGIN = 24;
inline constexpr float ITEM_X0 = -HALF_WIDTH + ITEM_BAR_MARGIN + ITEM_WIDTH * 0.5f;
inline constexpr float ITEM_STEP = 150;
inline constexpr float BADGE = 44;
inline constexpr float AUTO_WIDTH = 220;

// The top bar's fields: score, time and the stage in the middle; with the move counter, score, moves,
// time and the stage side by side.
inline constexpr float HUD_FIELD_STEP = 126;
inline constexpr float HUD_NARROW_FIELD_WIDTH = 120;
inline constexpr float HUD_CAPTION_Y = 22;
inline constexpr float HUD_VALUE_Y = -14;

constexpr float ColumnX(int _column) {
    return (static_cast<float>(_column) - 3) * COLUMN_STEP;
}
constexpr float Side(bool _leftHanded) {
    return _leftHanded ? -1.f : 1.f;
}
// Relative to the top edge's centre.
constexpr engine::Vec2 FoundationPos(int _group, bool _leftHanded = false) {
    return {ColumnX(_leftHanded ? _group + 3 : _group), PILE_ROW_Y};
}
constexpr engine::Vec2 TalonPos(bool _leftHanded = false) {
    return {Side(_leftHanded) * ColumnX(5), PILE_ROW_Y};
}
constexpr engine::Vec2 StockPos(bool _leftHanded = false) {
    return {Side(_leftHanded) * ColumnX(6), PILE_ROW_Y};
}
constexpr engine::Vec2 TableauPos(int _group) {
    return {ColumnX(_group), COLUMN_ROW_Y};
}
// Relative to the bottom edge's centre.
constexpr engine::Vec2 ItemPos(int _index, bool _leftHanded = false) {
    return {Side(_leftHanded) * (ITEM_X0 + ITEM_STEP * static_cast<float>(_index)), ITEM_BAR_Y};
}
// At the bar's far end, mirroring the shuffle button's margin.
constexpr engine::Vec2 AutoPos(bool _leftHanded = false) {
    return {Side(_leftHanded) * (HALF_WIDTH - ITEM_BAR_MARGIN - AUTO_WIDTH * 0.5f), ITEM_BAR_Y};
}
// The x of the top bar's fields, relative to the top edge's centre.
struct HudFields {
    float score, moves, time, stage;
};
constexpr HudFields HudFieldsX(bool _moves) {
    if (!_moves) return {-HUD_FIELD_X, 0, HUD_FIELD_X, 0};
    return {-1.5f * HUD_FIELD_STEP, -0.5f * HUD_FIELD_STEP, 0.5f * HUD_FIELD_STEP, 1.5f * HUD_FIELD_STEP};
}

}  // namespace TableLayout
