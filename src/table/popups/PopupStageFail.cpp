// The stuck-table notice.
#include "table/popups/PopupStageFail.h"

#include "data/TextId.h"
#include "ui/PopupLayout.h"
#include "ui/UIButton.h"
#include "ui/UITextFont.h"
#include "ui/UiStyle.h"

POPUP_FACTORY(PopupStageFail)

void PopupStageFail::OnInit() {
    Popup::OnInit();
    mTitle = UiStyle::DressPanel(*Panel(), PANEL_HEIGHT, TextId::STAGE_FAIL_TITLE);
    mMessage = PopupLayout::AddMessage(*Panel(), PANEL_HEIGHT);
    mMessage->SetID(TextId::STAGE_FAIL_MESSAGE);
    const float y = PopupLayout::ButtonRowY(PANEL_HEIGHT);
    auto* town = UiStyle::AddButton(*Panel(), "Town", TextId::TOWN, UiStyle::ButtonKind::Cancel,
                                    {-PopupLayout::PairX(), y});
    town->AddOnClick([this] { ClickNext(); });
    auto* retry = UiStyle::AddButton(*Panel(), "Retry", TextId::RETRY, UiStyle::ButtonKind::Confirm,
                                     {PopupLayout::PairX(), y});
    retry->AddOnClick([this] { ClickRetry(); });
    UiStyle::AddCloseButton(*Panel(), PANEL_HEIGHT)->AddOnClick([this] { ClickBack(); });
}

void PopupStageFail::ClickNext() {
    if (IsLocked()) return;
    SetOnClose(OnMenu());
    Popup::ClickBack();
}

void PopupStageFail::SetNoWinLeft(const std::string& _text) {
    mTitle->SetID(TextId::NO_WIN_LEFT_TITLE);
    mMessage->SetID(0);
    mMessage->SetText(_text);
}

const std::string& PopupStageFail::Message() const {
    return mMessage->text();
}
