// The yes/no question.
#include "ui/PopupYesNo.h"

#include "ui/PopupLayout.h"
#include "ui/UITextFont.h"
#include "ui/UiStyle.h"
#include "ui/UiTextId.h"

POPUP_FACTORY(PopupYesNo)

void PopupYesNo::OnInit() {
    Popup::OnInit();
    UiStyle::DressPanel(*Panel(), PANEL_HEIGHT, TextId::PLEASE_CONFIRM);
    mTextMsg = PopupLayout::AddMessage(*Panel(), PANEL_HEIGHT);
    PopupLayout::AddNoYes(
        *Panel(), PANEL_HEIGHT, [this] { ClickBack(); }, [this] { ClickNext(); });
}

void PopupYesNo::OnFree() {
    mOnYes = nullptr;
    Popup::OnFree();
}

void PopupYesNo::Show(const std::string& _msg, Callback _onYes, Callback _onNo) {
    Popup::Show(true, std::move(_onNo));
    mTextMsg->SetText(_msg);
    mOnYes = std::move(_onYes);
}

const std::string& PopupYesNo::Message() const {
    return mTextMsg->text();
}

void PopupYesNo::ClickNext() {
    if (IsLocked()) return;
    if (IsClickHide) {
        // Closing runs the close callback: yes takes its place, so no never runs.
        SetOnClose(std::move(mOnYes));
        mOnYes = nullptr;
        Popup::ClickBack();
        return;
    }
    if (Callback onYes = mOnYes) onYes();
}
