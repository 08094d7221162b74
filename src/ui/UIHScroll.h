// The horizontal recycling list: a fixed number of rows, columns recycled from end to end.
#pragma once

#include "ui/UIScrollList.h"

class UIHScroll final : public UIScrollList {
public:
    UIHScroll(UIScrollView* _scrollRect, ItemFactory _itemFactory, engine::Node* _emptyObj = nullptr,
              std::string _name = "HScroll")
        : UIScrollList(Axis::Horizontal, _scrollRect, std::move(_itemFactory), _emptyObj, std::move(_name)) {}
    std::string_view TypeName() const override { return "UIHScroll"; }

    int Row = 1;
    int ColCount() const { return Lines(); }

private:
    int Lanes() const override { return Row; }
};
