// The quit question.
#include "ui/popups/PopupExit.h"

#include "sound/SndMgr.h"
#include "ui/PopupLayout.h"
#include "ui/UITextFont.h"
#include "ui/UiTextId.h"
#include "ui/UtilPlatform.h"

POPUP_FACTORY(PopupExit)

void PopupExit::OnInit() {
    Popup::OnInit();
    UiStyle::DressPanel(*Panel(), PANEL_HEIGHT, TextId::QUIT);
    auto* message = PopupLayout::AddMessage(*Panel(), PANEL_HEIGHT);
    message->SetID(TextId::EXIT_QUESTION);
    PopupLayout::AddNoYes(
        *Panel(), PANEL_HEIGHT, [this] { ClickBack(); }, [this] { ClickNext(); });
}

void PopupExit::ClickNext() {
    if (IsLocked()) return;
    SndMgr::Instance()->StopBgm();
    SndMgr::Instance()->Stop();
    Util::Exit();
}
