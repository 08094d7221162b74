// The theme shop popup.
#include "progress/popups/PopupThemeShop.h"

#include <algorithm>

#include "data/TextId.h"
#include "progress/popups/PopupParts.h"
#include "progress/popups/ScrollItemThemeShop.h"
#include "save/User.h"
#include "ui/UIButton.h"
#include "ui/UIButtonTab.h"
#include "ui/UIVScroll.h"
#include "ui/UiStyle.h"

POPUP_FACTORY(PopupThemeShop)

namespace {

constexpr float PANEL_Y = -50;
constexpr float ROW_STEP = ScrollItemThemeShop::HEIGHT + 16;
constexpr float LIST_BOTTOM_MARGIN = 34;

int ThemeNumber(int _id) {
    return _id >= Theme::BOARD_THEME_START_ID ? _id - (Theme::BOARD_THEME_START_ID - 1) : _id;
}

}  // namespace

void PopupThemeShop::OnInit() {
    Popup::OnInit();
    engine::Node& panel = *Panel();
    panel.SetPosition(0, PANEL_Y);
    UiStyle::DressPanel(panel, PANEL_HEIGHT, TextId::THEMES);
    UiStyle::AddCloseButton(panel, PANEL_HEIGHT)->AddOnClick([this] { ClickBack(); });

    const float top = UiStyle::ContentTop(PANEL_HEIGHT);
    PopupParts::TabBar bar = PopupParts::AddTabBar(panel, {TextId::THEME_TAB_CARD, TextId::THEME_TAB_BOARD},
                                                   {0, top - 40}, ScrollItemThemeShop::WIDTH);
    mUIButtonTab = bar.tabs;
    mUIButtonTab->SetOnClick([this](int _tab) { SelectTab(_tab); });
    mNewIcons = {bar.newMarks[0], bar.newMarks[1]};

    const float listTop = top - 96;
    const float listBottom = -PANEL_HEIGHT * 0.5f + LIST_BOTTOM_MARGIN;
    static const char* const NAMES[2] = {"Cards", "Boards"};
    for (int g = 0; g < 2; ++g) {
        const PopupParts::ListPage page = PopupParts::AddListPage(
            panel, NAMES[g], ScrollItemThemeShop::WIDTH, listTop, listBottom, ROW_STEP,
            [](engine::Node& _content, const std::string& _name) -> UIScrollItem* {
                return _content.AddChild<ScrollItemThemeShop>(_name);
            });
        mGroups[g] = page.group;
        mUIVScrolls[g] = page.list;
    }
}

void PopupThemeShop::OnFree() {
    Release();
    Popup::OnFree();
}

void PopupThemeShop::Release() {
    if (Instance == this) Instance = nullptr;
    mOnChange = nullptr;
}

void PopupThemeShop::Show(bool _ani, Callback _onClose) {
    (void)_ani;
    Show(eTHEME_TYPE::card, nullptr, std::move(_onClose));
}

void PopupThemeShop::Show(eTHEME_TYPE _type, ChangeCallback _onChange, Callback _onClose) {
    Popup::Show(true, std::move(_onClose));
    Instance = this;
    mGoodsBefore = PopupParts::KeepGoodsPlace();
    PopupParts::ShowGoodsAbove(*this);
    mOnChange = std::move(_onChange);
    mListCards = Theme::GetList(eTHEME_TYPE::card);
    mListBoards = Theme::GetList(eTHEME_TYPE::board);
    RefreshNewIcon(eTHEME_TYPE::card);
    RefreshNewIcon(eTHEME_TYPE::board);
    mUIButtonTab->Set(_type == eTHEME_TYPE::card ? 0 : 1);
    const std::vector<int>* lists[2] = {&mListCards, &mListBoards};
    for (int g = 0; g < 2; ++g) {
        const std::vector<int>& ids = *lists[g];
        mUIVScrolls[g]->Set(static_cast<int>(ids.size()), [&ids](UIScrollItem* _item) {
            if (_item->IDX >= 0 && _item->IDX < static_cast<int>(ids.size()))
                static_cast<ScrollItemThemeShop*>(_item)->Set(ids[static_cast<size_t>(_item->IDX)]);
        });
        if (mUIVScrolls[g]->IsInitialized) mUIVScrolls[g]->SetContentPos(0);
    }
}

void PopupThemeShop::SelectTab(int _tab) {
    mSelected = _tab;
    for (int g = 0; g < 2; ++g) mGroups[g]->SetActive(g == _tab);
}

void PopupThemeShop::Hide(bool _ani) {
    Release();
    // The bar goes back where it was: in the town's order on the town, hidden over the table.
    PopupParts::RestoreGoodsPlace(mGoodsBefore);
    Popup::Hide(_ani);
}

void PopupThemeShop::RefreshNewIcon(eTHEME_TYPE _type) {
    const int tab = _type == eTHEME_TYPE::card ? 0 : 1;
    const std::vector<int> ids = Theme::GetList(_type);
    const bool waiting = std::any_of(ids.begin(), ids.end(), [](int _id) {
        return !Theme::IsOpen(_id) && Theme::IsCompleteUnlockCondition(_id);
    });
    mNewIcons[tab]->SetActive(waiting);
}

void PopupThemeShop::ApplyUse(eTHEME_TYPE _themeType, int _id) {
    const bool card = _themeType == eTHEME_TYPE::card;
    if (card) {
        Theme::SetCard(_id);
        User::SendEvent("use_card", "id", "L_" + std::to_string(_id));
    } else {
        Theme::SetBoard(_id);
        User::SendEvent("use_board", "id", "L_" + std::to_string(ThemeNumber(_id)));
    }
    Theme::Save();
    for (ScrollItemThemeShop* row : Rows(card ? 0 : 1)) row->RefreshButtonStatus();
    if (mOnChange) {
        ChangeCallback onChange = mOnChange;
        onChange(_themeType);
    }
}

bool PopupThemeShop::IsNewIconShown(int _tab) const {
    return mNewIcons[static_cast<size_t>(_tab)]->IsActiveSelf();
}

std::vector<ScrollItemThemeShop*> PopupThemeShop::Rows(int _tab) const {
    return PopupParts::ShownRows<ScrollItemThemeShop>(
        *mUIVScrolls[static_cast<size_t>(std::clamp(_tab, 0, 1))]);
}
