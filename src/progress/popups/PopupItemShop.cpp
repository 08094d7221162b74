// The item shop popup.
#include "progress/popups/PopupItemShop.h"

#include "data/Localize.h"
#include "data/TextId.h"
#include "progress/Item.h"
#include "progress/popups/GoodsDisplayer.h"
#include "progress/popups/GoodsIcon.h"
#include "progress/popups/PopupParts.h"
#include "save/RewardAdsType.h"
#include "save/User.h"
#include "ui/PopupLayout.h"
#include "ui/PopupOK.h"
#include "ui/UIButton.h"
#include "ui/UITextFont.h"
#include "ui/UiStyle.h"

POPUP_FACTORY(PopupItemShop)

namespace {

constexpr float ICON = 170;
constexpr int VIDEO_UNITS = 1;

eREWARD_ADS_TYPE AdTypeOf(eITEM_TYPE _type) {
    switch (_type) {
        case eITEM_TYPE::hint:
            return eREWARD_ADS_TYPE::item_hint;
        case eITEM_TYPE::undo:
            return eREWARD_ADS_TYPE::item_undo;
        default:
            break;
    }
    return eREWARD_ADS_TYPE::item_shuffle;
}

}  // namespace

void PopupItemShop::OnInit() {
    Popup::OnInit();
    engine::Node& panel = *Panel();
    UiStyle::DressPanel(panel, PANEL_HEIGHT, TextId::ITEM_SHOP);
    UiStyle::AddCloseButton(panel, PANEL_HEIGHT)->AddOnClick([this] { ClickBack(); });
    const float top = UiStyle::ContentTop(PANEL_HEIGHT);

    auto* well = panel.AddChild<engine::SpriteNode>("Well", engine::SpriteStore::Circle(64));
    well->SetColor(UiStyle::WELL);
    well->SetSize(ICON + 50, ICON + 50);
    well->SetPosition(0, top - 20 - ICON * 0.5f);
    auto* shine = PopupParts::AddShine(panel, ICON + 110);
    shine->SetPosition(well->Position());
    mImageIcon = panel.AddChild<GoodsIcon>("Icon", ICON);
    mImageIcon->SetPosition(well->Position());
    mTextAmount =
        UiStyle::AddLabel(panel, "Amount", 0, 44, {ICON * 0.5f + 20, well->Position().y - ICON * 0.38f},
                          {160, 60}, PopupParts::COUNT_INK, true);
    mTextAmount->SetOutline(3, engine::Color::White());
    mTextName =
        UiStyle::AddLabel(panel, "Name", 0, UiStyle::TITLE_FONT, {0, well->Position().y - ICON * 0.5f - 70},
                          {UiStyle::PANEL_WIDTH - 2 * UiStyle::PADDING, 60}, UiStyle::INK, true);
    mTextDesc =
        UiStyle::AddLabel(panel, "Description", 0, UiStyle::BODY_FONT, {0, mTextName->Position().y - 90},
                          {UiStyle::PANEL_WIDTH - 2 * UiStyle::PADDING, 110}, UiStyle::INK_SOFT);
    mTextDesc->SetBestFit(true, 22);

    const float y = PopupLayout::ButtonRowY(PANEL_HEIGHT);
    auto* free = PopupParts::AddVideoButton(panel, "Free", TextId::FREE, {-PopupLayout::PairX(), y},
                                            UiStyle::BUTTON_WIDTH);
    free->AddOnClick([this] { ClickFree(); });
    mButtonBuy = PopupParts::AddPriceButton(panel, "Buy", {PopupLayout::PairX(), y}, UiStyle::BUTTON_WIDTH);
    mButtonBuy->AddOnClick([this] { ClickNext(); });
}

void PopupItemShop::OnFree() {
    mOnRefresh = nullptr;
    Popup::OnFree();
}

void PopupItemShop::Show(bool _ani, Callback _onClose) {
    (void)_ani;
    Show(eITEM_TYPE::shuffle, nullptr, std::move(_onClose));
}

void PopupItemShop::Show(eITEM_TYPE _itemType, std::function<void()> _onRefresh, Callback _onClose) {
    Popup::Show(true, std::move(_onClose));
    mItemType = _itemType;
    mOnRefresh = std::move(_onRefresh);
    const Item::Book book = Item::GetBook(_itemType);
    mImageIcon->Set(_itemType);
    mTextName->SetText(Localize::Get(book.name_id));
    mTextDesc->SetText(Localize::Get(book.desc_id));
    mTextAmount->SetText(PopupParts::CountText(book.gain_cnt));
    PopupParts::SetPrice(*mButtonBuy, book.price);
    PopupParts::ShowGoodsAbove(*this);
}

void PopupItemShop::Hide(bool _ani) {
    if (GoodsDisplayer::Exists()) GoodsDisplayer::Instance()->Hide();
    Popup::Hide(_ani);
}

void PopupItemShop::ClickNext() {
    if (IsLocked()) return;
    const Item::Book book = Item::GetBook(mItemType);
    if (Item::CheckCount(eITEM_TYPE::ruby, INT(book.price), false, true, true)) Give(book.gain_cnt);
}

void PopupItemShop::ClickFree() {
    if (IsLocked()) return;
    engine::Weak<PopupItemShop> self(this);
    User::ShowRewardVideo(false, AdTypeOf(mItemType), [self] {
        if (PopupItemShop* shop = self.Get()) shop->Give(VIDEO_UNITS);
    });
}

void PopupItemShop::Give(int _count) {
    Item::AddCount(mItemType, INT(_count), true);
    Item::Save();
    if (mOnRefresh) mOnRefresh();
    Popup::Make<PopupOK>("PopupOK")->Show(Localize::Get(TextId::GOODS_RECEIVED));
}

const std::string& PopupItemShop::AmountText() const {
    return mTextAmount->text();
}
