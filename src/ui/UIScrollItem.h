// The base of every row of a recycling list: the list moves it and tells it which entry it shows.
#pragma once

#include "ui/OBJ.h"

class UIScrollItem : public OBJ {
public:
    explicit UIScrollItem(std::string _name = "Item") : OBJ(std::move(_name)) {}
    std::string_view TypeName() const override { return "UIScrollItem"; }

    // The list index the row shows now.
    int IDX = 0;
};
