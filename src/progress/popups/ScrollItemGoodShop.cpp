// The goods shop's offer row.
#include "progress/popups/ScrollItemGoodShop.h"

#include <fmt/format.h>

#include "data/Localize.h"
#include "data/TextId.h"
#include "progress/Iap.h"
#include "progress/Item.h"
#include "progress/popups/GoodsIcon.h"
#include "progress/popups/PopupParts.h"
#include "save/RewardAdsType.h"
#include "save/User.h"
#include "ui/Popup.h"
#include "ui/PopupOK.h"
#include "ui/UIButton.h"
#include "ui/UITextFont.h"

namespace {

constexpr float BUTTON_W = 200;
constexpr float ICON = 104;

}  // namespace

void ScrollItemGoodShop::OnInit() {
    SetSize(WIDTH, HEIGHT);
    PopupParts::AddCell(*this, "Cell", {0, 0}, {WIDTH, HEIGHT}, PopupParts::CELL, UiStyle::PANEL_EDGE);
    auto* halo = AddChild<engine::SpriteNode>("Halo", engine::SpriteStore::Circle(64));
    halo->SetColor(engine::Color::White().WithAlpha(0.7f));
    halo->SetSize(ICON + 8, ICON + 8);
    halo->SetPosition(-WIDTH * 0.5f + 74, 0);
    mIcon = AddChild<GoodsIcon>("Icon", ICON);
    mIcon->SetPosition(-WIDTH * 0.5f + 74, 0);
    mTextGainNum =
        UiStyle::AddLabel(*this, "Amount", 0, 44, {-28, 14}, {220, 60}, PopupParts::COUNT_INK, true);
    mTextGainNum->SetWrap(false);
    mTextGainNum->SetAlign(engine::TextAlign::Left);
    mTextGainNum->SetBestFit(true, 24);
    mBonusBadge = UiStyle::AddRounded(*this, "Bonus", {150, 36}, UiStyle::CANCEL, 18);
    mBonusBadge->SetPosition(-63, -30);
    mTextBonus = UiStyle::AddLabel(*mBonusBadge, "Label", 0, 22, {0, 1}, {140, 32}, UiStyle::TITLE_INK, true);
    mTextBonus->SetWrap(false);
    mTextBonus->SetBestFit(true, 16);

    const engine::Vec2 at{WIDTH * 0.5f - BUTTON_W * 0.5f - 20, 4};
    mButtonBuy = PopupParts::AddPriceButton(*this, "Buy", at, BUTTON_W);
    mButtonBuy->AddOnClick([this] { Click(); });
    mButtonFree = PopupParts::AddVideoButton(*this, "Free", TextId::FREE, at, BUTTON_W);
    mButtonFree->AddOnClick([this] { Click(); });
    mTextPrice = dynamic_cast<UITextFont*>(mButtonFree->FindChild("Label"));
}

void ScrollItemGoodShop::Set(int _id) {
    ID = _id;
    const Iap::Book book = Iap::GetBook(_id);
    mIcon->Set(book.ItemType());
    mTextGainNum->SetText(fmt::format("{}", book.gain_cnt));
    mBonusBadge->SetActive(book.bonus > 0);
    mTextBonus->SetText(book.bonus > 0 ? fmt::format("{} {}%", Localize::Get(TextId::BONUS), book.bonus)
                                       : std::string());
    const bool free = book.IsFree();
    mButtonFree->SetActive(free);
    if (auto* shade = FindChild("FreeShade")) shade->SetActive(free);
    mButtonBuy->SetActive(!free);
    if (auto* shade = FindChild("BuyShade")) shade->SetActive(!free);
    if (free) {
        mTextPrice->SetID(TextId::FREE);
    } else {
        PopupParts::SetPrice(*mButtonBuy, book.price);
    }
}

void ScrollItemGoodShop::Click() {
    const Iap::Book book = Iap::GetBook(ID);
    if (book.IsFree()) {
        const eREWARD_ADS_TYPE ad = book.ItemType() == eITEM_TYPE::gold ? eREWARD_ADS_TYPE::shop_free_gold
                                                                        : eREWARD_ADS_TYPE::shop_free_ruby;
        engine::Weak<ScrollItemGoodShop> self(this);
        User::ShowRewardVideo(false, ad, [self] {
            if (ScrollItemGoodShop* row = self.Get()) row->Give();
        });
        return;
    }
    // A player short of rubies gets the plain message: no second shop opens over this one.
    if (Item::CheckCount(eITEM_TYPE::ruby, INT(book.price), false, true, false)) Give();
}

void ScrollItemGoodShop::Give() {
    const Iap::Book book = Iap::GetBook(ID);
    Item::AddCount(book.ItemType(), INT(book.gain_cnt), true);
    Item::Save();
    Popup::Make<PopupOK>("PopupOK")->Show(Localize::Get(TextId::GOODS_RECEIVED));
}

const std::string& ScrollItemGoodShop::AmountText() const {
    return mTextGainNum->text();
}
const std::string& ScrollItemGoodShop::BonusText() const {
    return mTextBonus->text();
}
const std::string& ScrollItemGoodShop::PriceText() const {
    if (mButtonFree->IsActiveSelf()) return mTextPrice->text();
    return static_cast<UITextFont*>(mButtonBuy->FindChild("Label"))->text();
}
