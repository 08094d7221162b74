// The vertical recycling list: a fixed number of columns, rows recycled from top to bottom.
#pragma once

#include "ui/UIScrollList.h"

class UIVScroll final : public UIScrollList {
public:
    UIVScroll(UIScrollView* _scrollRect, ItemFactory _itemFactory, engine::Node* _emptyObj = nullptr,
              std::string _name = "VScroll")
        : UIScrollList(Axis::Vertical, _scrollRect, std::move(_itemFactory), _emptyObj, std::move(_name)) {}
    std::string_view TypeName() const override { return "UIVScroll"; }

    int Col = 1;
    int RowCount() const { return Lines(); }

private:
    int Lanes() const override { return Col; }
};
