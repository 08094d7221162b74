// A count beside the picture of its goods, on a soft pill: a reward, or a price in rubies.
#pragma once

#include <string>

#include "data/ItemType.h"
#include "engine/Drawables.h"

class GoodsIcon;
class UITextFont;

class GoodsCounter final : public engine::Node {
public:
    GoodsCounter(std::string _name, engine::Vec2 _size, engine::Color _pill, engine::Color _ink)
        : Node(std::move(_name)), mBox(_size), mPillColor(_pill), mInk(_ink) {}
    std::string_view TypeName() const override { return "GoodsCounter"; }

    // The kind's picture and the text (usually "x{0}").
    void Set(eITEM_TYPE _type, const std::string& _text);
    void SetText(const std::string& _text);
    const std::string& Text() const;
    eITEM_TYPE Type() const;
    UITextFont* Label() const { return mText; }

protected:
    void OnCreate() override;

private:
    engine::Vec2 mBox;
    engine::Color mPillColor;
    engine::Color mInk;
    GoodsIcon* mIcon = nullptr;
    UITextFont* mText = nullptr;
};
