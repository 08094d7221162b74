// One offer of the goods shop: the amount, a bonus label and the price (rubies, or free for a video).
#pragma once

#include "ui/OBJ.h"

class GoodsIcon;
class UIButton;
class UITextFont;

class ScrollItemGoodShop final : public OBJ {
public:
    static constexpr float WIDTH = 560;
    static constexpr float HEIGHT = 128;

    ScrollItemGoodShop(std::string _name) : OBJ(std::move(_name)) {}
    std::string_view TypeName() const override { return "ScrollItemGoodShop"; }

    // The catalog row _id (1-based).
    void Set(int _id);
    // Buys the offer: a video for a free one, rubies otherwise.
    void Click();

    int ID = 0;
    const std::string& AmountText() const;
    const std::string& BonusText() const;
    const std::string& PriceText() const;

protected:
    void OnInit() override;

private:
    void Give();

    GoodsIcon* mIcon = nullptr;
    UITextFont* mTextGainNum = nullptr;
    engine::Node* mBonusBadge = nullptr;
    UITextFont* mTextBonus = nullptr;
    UITextFont* mTextPrice = nullptr;
    UIButton* mButtonBuy = nullptr;
    UIButton* mButtonFree = nullptr;
};
