// Pieces shared by the economy popups: count texts, the currency bar above a popup, the video
// button, tab bars and their list pages, day cells' colours and the little drawn marks (tick, shine).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gmpxx.h>

#include "engine/Drawables.h"
#include "ui/UIScrollList.h"
#include "ui/UiStyle.h"

class Popup;
class UIButton;
class UIButtonTab;
class UITextFont;
class UIVScroll;

namespace PopupParts {

// The currency bar's drawing order on the town screen.
inline constexpr int TOWN_GOODS_ORDER = 1;
inline constexpr int BIG_NUMBER_LIMIT = 1000;

inline constexpr engine::Color GOLD_EDGE = engine::Color::Rgb(0xF2B632);
inline constexpr engine::Color CELL = engine::Color::Rgb(0xF6E7C9);
inline constexpr engine::Color CELL_HEAD = engine::Color::Rgb(0xD9B27A);
inline constexpr engine::Color SHADE = engine::Color::Rgb(0x3A2A1A, 0.42f);
inline constexpr engine::Color TICK = engine::Color::Rgb(0x43A047);
inline constexpr engine::Color COUNT_INK = engine::Color::Rgb(0x5A3B1C);
inline constexpr engine::Color PILL = engine::Color::Rgb(0xE9D3AC);
inline constexpr engine::Color DISABLED = engine::Color::Rgb(0xB9AD9A);
inline constexpr engine::Color DISABLED_SHADE = engine::Color::Rgb(0x918572);

inline constexpr int CELL_RADIUS = 22;

// "x{0}" with the plain count, and with the count as big-number text (limit 1000).
std::string CountText(int64_t _count);
std::string BigCountText(const mpz_class& _count);

// The currency bar one step above the popup's canvas (shown, all three redrawn).
void ShowGoodsAbove(const Popup& _popup);
// Back to the town's drawing order.
void ShowGoodsInTown();
// Where the currency bar stands now, for a popup that puts it back as it found it.
struct GoodsPlace {
    int order = TOWN_GOODS_ORDER;
    bool shown = true;
};
GoodsPlace KeepGoodsPlace();
void RestoreGoodsPlace(const GoodsPlace& _place);
// Redraws all three currencies, when the bar exists.
void RefreshGoods();

// A wide button with a film mark before its label, for rewarded videos.
UIButton* AddVideoButton(engine::Node& _parent, const std::string& _name, int _textId, engine::Vec2 _position,
                         float _width = UiStyle::BUTTON_WIDE);
// A button whose label is a ruby price, with the ruby's picture before it; the label is code-set.
UIButton* AddPriceButton(engine::Node& _parent, const std::string& _name, engine::Vec2 _position,
                         float _width, UiStyle::ButtonKind _kind = UiStyle::ButtonKind::Confirm);
void SetPrice(UIButton& _button, int64_t _price);
// A tab bar of _count tabs across _width: each tab a button with an unselected and a selected
// face; the labels and the markers are the caller's (children "Label" and "New" of each tab).
struct TabBar {
    UIButtonTab* tabs = nullptr;
    std::vector<UIButton*> buttons;
    std::vector<engine::Node*> newMarks;
};
TabBar AddTabBar(engine::Node& _parent, const std::vector<int>& _textIds, engine::Vec2 _position,
                 float _width);
// A tab's page: a node holding a scroll view "List" from _top to _bottom, a little wider than its
// rows, and a vertical list of rows _rowStep apart that _makeRow makes as "Row0", "Row1", ...
struct ListPage {
    engine::Node* group = nullptr;
    UIVScroll* list = nullptr;
};
using RowMaker = std::function<UIScrollItem*(engine::Node& _content, const std::string& _name)>;
ListPage AddListPage(engine::Node& _panel, const std::string& _name, float _rowWidth, float _top,
                     float _bottom, float _rowStep, RowMaker _makeRow);
// The rows of a list that show an entry now.
template <class Row>
std::vector<Row*> ShownRows(const UIScrollList& _list) {
    std::vector<Row*> rows;
    for (UIScrollItem* item : _list.GetItems())
        if (item->IsActiveSelf()) rows.push_back(static_cast<Row*>(item));
    return rows;
}
// Greys a button out (or brings its colours back) and makes it inert.
void SetButtonEnabled(UIButton& _button, bool _enabled, UiStyle::ButtonKind _kind);
// A green round tick of diameter _size.
engine::Node* AddTick(engine::Node& _parent, const std::string& _name, float _size);
// A soft rotating-looking shine behind a prize (the town's rays art when present).
engine::SpriteNode* AddShine(engine::Node& _parent, float _size);
// A rounded cell with an edge, its face returned.
engine::SpriteNode* AddCell(engine::Node& _parent, const std::string& _name, engine::Vec2 _pos,
                            engine::Vec2 _size, engine::Color _face, engine::Color _edge,
                            float _edgeWidth = 4);

}  // namespace PopupParts
