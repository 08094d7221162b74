// The collect-all offer.
#include "progress/popups/PopupCollectAll.h"

#include "engine/Drawables.h"
#include "progress/popups/PopupParts.h"
#include "progress/popups/TownTextId.h"
#include "save/RewardAdsType.h"
#include "save/User.h"
#include "save/UtilBigNumber.h"
#include "ui/PopupLayout.h"
#include "ui/UIButton.h"
#include "ui/UITextFont.h"
#include "ui/UiStyle.h"

POPUP_FACTORY(PopupCollectAll)

PopupCollectAll* PopupCollectAll::Open(const INT& _gold, Callback _onCollect) {
    auto* popup = Popup::Make<PopupCollectAll>("PopupCollectAll");
    popup->Show(_gold, std::move(_onCollect));
    return popup;
}

std::string PopupCollectAll::CounterText(const INT& _gold) {
    return Util::BigIntegerToString(_gold.ToBig(), 1000) + " x2";
}

void PopupCollectAll::OnInit() {
    Popup::OnInit();
    engine::Node& panel = *Panel();
    UiStyle::DressPanel(panel, PANEL_HEIGHT, TextId::COLLECT_ALL);
    UiStyle::AddCloseButton(panel, PANEL_HEIGHT)->AddOnClick([this] { ClickBack(); });
    auto* msg =
        UiStyle::AddLabel(panel, "Msg", TextId::COLLECT_ALL_OFFER, UiStyle::BODY_FONT, {0, 110}, {520, 110});
    msg->SetWrap(true);
    auto* well = panel.AddChild<engine::SpriteNode>("Counter", engine::SpriteStore::RoundedRect(30));
    well->SetColor(UiStyle::WELL);
    well->SetSize(360, 96);
    well->SetPosition(0, -30);
    auto* coin = well->AddChild<engine::SpriteNode>("Icon", engine::SpriteStore::Get("Town/town#goods_1"));
    coin->SetSize(70, 70);
    coin->SetPosition(-130, 0);
    mImageCounter = UiStyle::AddLabel(*well, "Num", 0, 44, {30, 0}, {260, 70}, UiStyle::INK, true);
    auto* video =
        PopupParts::AddVideoButton(panel, "Video", TextId::WATCH_VIDEO,
                                   {0, PopupLayout::ButtonRowY(PANEL_HEIGHT)}, UiStyle::BUTTON_WIDE);
    video->AddOnClick([this] { ClickNext(); });
}

void PopupCollectAll::Show(const INT& _gold, Callback _onCollect) {
    // Closing without the video collects nothing: the collection is only the close callback once
    // the video has been watched.
    Popup::Show(true, nullptr);
    mOnCollectAll = std::move(_onCollect);
    mImageCounter->SetText(CounterText(_gold));
}

void PopupCollectAll::ClickNext() {
    if (IsLocked()) return;
    engine::Weak<PopupCollectAll> self(this);
    User::ShowRewardVideo(false, eREWARD_ADS_TYPE::collect_all, [self] {
        if (self) self->OnVideoWatched();
    });
}

void PopupCollectAll::OnVideoWatched() {
    SetOnClose(std::move(mOnCollectAll));
    mOnCollectAll = nullptr;
    Popup::ClickBack();
}
