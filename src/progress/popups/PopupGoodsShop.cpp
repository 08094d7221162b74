// The goods shop popup.
#include "progress/popups/PopupGoodsShop.h"

#include <fmt/format.h>

#include "data/Localize.h"
#include "data/TextId.h"
#include "progress/Iap.h"
#include "progress/Item.h"
#include "progress/popups/PopupParts.h"
#include "progress/popups/ScrollItemGoodShop.h"
#include "ui/PopupOK.h"
#include "ui/PopupYesNo.h"
#include "ui/UIButton.h"
#include "ui/UIButtonTab.h"
#include "ui/UiStyle.h"

POPUP_FACTORY(PopupGoodsShop)

namespace {

// A shortage tells the player here: for a currency with the shop link, a question whose yes opens
// this shop on that currency's tab; otherwise the plain message.
void ShowShortage(const Item::Shortage& _shortage) {
    const std::string& message = Localize::Get(_shortage.textId);
    if (!_shortage.offerShop) {
        Popup::Make<PopupOK>("PopupOK")->Show(message);
        return;
    }
    const eGOODS_TYPE tab = _shortage.shopTab;
    Popup::Make<PopupYesNo>("PopupYesNo")
        ->Show(
            fmt::format("{}\n{}", message, Localize::Get(TextId::VISIT_SHOP_QUESTION)),
            [tab] { Popup::Make<PopupGoodsShop>("PopupGoodsShop")->Show(tab); }, nullptr);
}

// Item.h comes before this in this file, so the hook is set up before it is assigned here.
[[maybe_unused]] const bool ShortageHooked = [] {
    Item::mOnShortage = ShowShortage;
    return true;
}();

constexpr float PANEL_Y = -50;
constexpr float ROW_GAP = 14;

}  // namespace

void PopupGoodsShop::OnInit() {
    Popup::OnInit();
    engine::Node& panel = *Panel();
    panel.SetPosition(0, PANEL_Y);
    UiStyle::DressPanel(panel, PANEL_HEIGHT, TextId::SHOP);
    UiStyle::AddCloseButton(panel, PANEL_HEIGHT)->AddOnClick([this] { ClickBack(); });

    const float top = UiStyle::ContentTop(PANEL_HEIGHT);
    PopupParts::TabBar bar = PopupParts::AddTabBar(
        panel, {TextId::ITEM_NAME_FIRST, TextId::ITEM_NAME_FIRST + 1, TextId::ITEM_NAME_FIRST + 2},
        {0, top - 40}, ScrollItemGoodShop::WIDTH);
    mUIButtonTab = bar.tabs;
    mUIButtonTab->SetOnClick([this](int _tab) { SelectTab(_tab); });

    static const char* const NAMES[3] = {"Gold", "Ruby", "Ticket"};
    std::array<ScrollItemGoodShop*, MAX_ROW>* rows[3] = {&mItemGolds, &mItemRubys, &mItemTickets};
    const float first = top - 100 - ScrollItemGoodShop::HEIGHT * 0.5f;
    for (int g = 0; g < 3; ++g) {
        mGroups[g] = panel.AddChild<engine::Node>(NAMES[g]);
        for (int i = 0; i < MAX_ROW; ++i) {
            auto* row = mGroups[g]->AddChild<ScrollItemGoodShop>("Offer" + std::to_string(i));
            row->SetPosition(0, first - static_cast<float>(i) * (ScrollItemGoodShop::HEIGHT + ROW_GAP));
            (*rows[g])[i] = row;
        }
    }
}

void PopupGoodsShop::Show(bool _ani, Callback _onClose) {
    (void)_ani;
    Show(eGOODS_TYPE::gold, std::move(_onClose));
}

void PopupGoodsShop::Show(eGOODS_TYPE _type, Callback _onClose) {
    Popup::Show(true, std::move(_onClose));
    mGoodsBefore = PopupParts::KeepGoodsPlace();
    PopupParts::ShowGoodsAbove(*this);

    const int tab = std::clamp(static_cast<int>(_type) - 1, 0, 2);
    const eIAP_TYPE kinds[3] = {eIAP_TYPE::gold, eIAP_TYPE::ruby, eIAP_TYPE::ticket};
    std::array<ScrollItemGoodShop*, MAX_ROW>* rows[3] = {&mItemGolds, &mItemRubys, &mItemTickets};
    for (int g = 0; g < 3; ++g) {
        const std::vector<int> ids = Iap::GetList(kinds[g]);
        for (int i = 0; i < MAX_ROW; ++i) {
            ScrollItemGoodShop* row = (*rows[g])[i];
            const bool shown = i < static_cast<int>(ids.size());
            row->SetActive(shown);
            if (shown) row->Set(ids[static_cast<size_t>(i)]);
        }
    }
    mUIButtonTab->Set(tab);
}

void PopupGoodsShop::SelectTab(int _tab) {
    mSelected = _tab;
    for (int g = 0; g < 3; ++g) mGroups[g]->SetActive(g == _tab);
}

void PopupGoodsShop::Hide(bool _ani) {
    PopupParts::RestoreGoodsPlace(mGoodsBefore);
    Popup::Hide(_ani);
}

std::vector<ScrollItemGoodShop*> PopupGoodsShop::Rows(int _tab) const {
    const std::array<ScrollItemGoodShop*, MAX_ROW>* rows[3] = {&mItemGolds, &mItemRubys, &mItemTickets};
    std::vector<ScrollItemGoodShop*> shown;
    for (ScrollItemGoodShop* row : *rows[std::clamp(_tab, 0, 2)])
        if (row->IsActiveSelf()) shown.push_back(row);
    return shown;
}
