// The picture of one kind of goods: the town's art for gold, rubies and tickets, a drawn badge for
// the table items (shuffle, hint, undo).
#pragma once

#include <string>

#include "data/ItemType.h"
#include "engine/Drawables.h"

class GoodsIcon final : public engine::Node {
public:
    // _size: the icon's box in the parent's units.
    GoodsIcon(std::string _name, float _size) : Node(std::move(_name)), mBox(_size) {}
    std::string_view TypeName() const override { return "GoodsIcon"; }

    // Shows the kind's picture (the picture set's index kind value − 1) at the icon's size.
    void Set(eITEM_TYPE _type);
    eITEM_TYPE Type() const { return mType; }
    float BoxSize() const { return mBox; }

    // The town's picture of a currency, null for the other kinds.
    static engine::SpriteRef CurrencySprite(eITEM_TYPE _type);

protected:
    void OnCreate() override;

private:
    float mBox;
    eITEM_TYPE mType = eITEM_TYPE::none;
    engine::SpriteNode* mPicture = nullptr;
    engine::SpriteNode* mBadgeRim = nullptr;
    engine::SpriteNode* mBadge = nullptr;
    engine::SpriteNode* mBadgeGloss = nullptr;
    engine::TextNode* mGlyph = nullptr;
};
