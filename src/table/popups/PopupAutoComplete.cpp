// The auto-complete question.
#include "table/popups/PopupAutoComplete.h"

#include "data/TextId.h"
#include "ui/PopupLayout.h"
#include "ui/UITextFont.h"
#include "ui/UiStyle.h"

POPUP_FACTORY(PopupAutoComplete)

void PopupAutoComplete::OnInit() {
    Popup::OnInit();
    UiStyle::DressPanel(*Panel(), PANEL_HEIGHT, TextId::AUTO_FINISH);
    PopupLayout::AddMessage(*Panel(), PANEL_HEIGHT)->SetID(TextId::AUTO_COMPLETE_QUESTION);
    PopupLayout::AddNoYes(
        *Panel(), PANEL_HEIGHT, [this] { ClickBack(); }, [this] { ClickNext(); });
}

void PopupAutoComplete::OnFree() {
    mOnYes = nullptr;
    Popup::OnFree();
}

void PopupAutoComplete::Show(Callback _onYes, Callback _onNo) {
    Popup::Show(false, std::move(_onNo));
    mOnYes = std::move(_onYes);
}

void PopupAutoComplete::ClickNext() {
    if (IsLocked()) return;
    SetOnClose(std::move(mOnYes));
    mOnYes = nullptr;
    Popup::ClickBack();
}
