// The one-button message.
#include "ui/PopupOK.h"

#include "ui/PopupLayout.h"
#include "ui/UIButton.h"
#include "ui/UITextFont.h"
#include "ui/UiStyle.h"
#include "ui/UiTextId.h"

POPUP_FACTORY(PopupOK)

void PopupOK::OnInit() {
    Popup::OnInit();
    UiStyle::DressPanel(*Panel(), PANEL_HEIGHT, TextId::NOTICE);
    mTextMsg = PopupLayout::AddMessage(*Panel(), PANEL_HEIGHT);
    auto* ok = UiStyle::AddButton(*Panel(), "OK", TextId::OK, UiStyle::ButtonKind::Confirm,
                                  {0, PopupLayout::ButtonRowY(PANEL_HEIGHT)}, UiStyle::BUTTON_WIDE);
    ok->AddOnClick([this] { ClickBack(); });
}

void PopupOK::Show(bool _isHide, const std::string& _msg, Callback _onClose) {
    Popup::Show(true, std::move(_onClose));
    mIsClickHide = _isHide;
    mTextMsg->SetText(_msg);
}

const std::string& PopupOK::Message() const {
    return mTextMsg->text();
}

void PopupOK::ClickBack() {
    if (mIsClickHide) {
        Popup::ClickBack();
        return;
    }
    if (IsLocked()) return;
    // A copy: the callback may show this popup again with another one.
    if (Callback onClose = OnCloseCallback()) onClose();
}

void PopupOK::ClickNext() {
    if (mIsClickHide || IsLocked()) return;
    // A copy: the callback may show this popup again with another one.
    if (Callback onClose = OnCloseCallback()) onClose();
}
