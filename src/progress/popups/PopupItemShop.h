// The item shop: one table item (shuffle, hint or undo) for rubies, or one for a rewarded video.
#pragma once

#include <functional>

#include "data/ItemType.h"
#include "ui/Popup.h"

class GoodsIcon;
class UIButton;
class UITextFont;

class PopupItemShop final : public Popup {
public:
    static constexpr float PANEL_HEIGHT = 730;

    PopupItemShop() : Popup("PopupItemShop") {}
    std::string_view TypeName() const override { return "PopupItemShop"; }
    using Popup::Hide;
    using Popup::Show;

    // _onRefresh runs after each purchase (the table redraws its item buttons).
    void Show(eITEM_TYPE _itemType, std::function<void()> _onRefresh, Callback _onClose);
    // Without an item: shuffles.
    void Show(bool _ani, Callback _onClose) override;
    void Hide(bool _ani) override;
    // Buys gain_cnt units for rubies.
    void ClickNext() override;
    // One unit for a video.
    void ClickFree();

    eITEM_TYPE ItemType() const { return mItemType; }
    const std::string& AmountText() const;

protected:
    void OnInit() override;
    void OnFree() override;

private:
    void Give(int _count);

    eITEM_TYPE mItemType = eITEM_TYPE::shuffle;
    std::function<void()> mOnRefresh;
    GoodsIcon* mImageIcon = nullptr;
    UITextFont* mTextName = nullptr;
    UITextFont* mTextDesc = nullptr;
    UITextFont* mTextAmount = nullptr;
    UIButton* mButtonBuy = nullptr;
};
