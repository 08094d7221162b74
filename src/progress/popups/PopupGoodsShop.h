// The goods shop: a tab per currency, each listing that currency's offers of the goods catalog.
#pragma once

#include <array>
#include <vector>

#include "data/ItemType.h"
#include "progress/popups/PopupParts.h"
#include "ui/Popup.h"

class ScrollItemGoodShop;
class UIButtonTab;

class PopupGoodsShop final : public Popup {
public:
    static constexpr float PANEL_HEIGHT = 1040;
    // Offer rows laid out on each tab.
    static constexpr int MAX_ROW = 6;

    PopupGoodsShop() : Popup("PopupGoodsShop") {}
    std::string_view TypeName() const override { return "PopupGoodsShop"; }
    using Popup::Hide;
    using Popup::Show;

    void Show(eGOODS_TYPE _type) { Show(_type, nullptr); }
    void Show(eGOODS_TYPE _type, Callback _onClose);
    // Without a currency: the gold tab.
    void Show(bool _ani, Callback _onClose) override;
    void Hide(bool _ani) override;

    int SelectedTab() const { return mSelected; }
    // The rows of a tab (0 gold, 1 ruby, 2 ticket) that show an offer.
    std::vector<ScrollItemGoodShop*> Rows(int _tab) const;

protected:
    void OnInit() override;

private:
    void SelectTab(int _tab);

    UIButtonTab* mUIButtonTab = nullptr;
    std::array<engine::Node*, 3> mGroups{};
    std::array<ScrollItemGoodShop*, MAX_ROW> mItemGolds{};
    std::array<ScrollItemGoodShop*, MAX_ROW> mItemRubys{};
    std::array<ScrollItemGoodShop*, MAX_ROW> mItemTickets{};
    // The currency bar as it stood before the shop opened.
    PopupParts::GoodsPlace mGoodsBefore;
    int mSelected = 0;
};
