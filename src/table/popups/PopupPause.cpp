// The pause menu.
#include "table/popups/PopupPause.h"

#include "data/Localize.h"
#include "data/TextId.h"
#include "ui/PopupYesNo.h"
#include "ui/UIButton.h"
#include "ui/UiStyle.h"

POPUP_FACTORY(PopupPause)

namespace {
constexpr float ROW_STEP = UiStyle::BUTTON_HEIGHT + UiStyle::GAP;
}

void PopupPause::OnInit() {
    Popup::OnInit();
    UiStyle::DressPanel(*Panel(), PANEL_HEIGHT, TextId::PAUSED);
    const float top = UiStyle::ContentTop(PANEL_HEIGHT) - UiStyle::BUTTON_HEIGHT * 0.5f - UiStyle::GAP;
    auto* resume = UiStyle::AddButton(*Panel(), "Resume", TextId::RESUME, UiStyle::ButtonKind::Confirm,
                                      {0, top}, UiStyle::BUTTON_WIDE);
    resume->AddOnClick([this] { ClickBack(); });
    auto* retry = UiStyle::AddButton(*Panel(), "Retry", TextId::RETRY, UiStyle::ButtonKind::Neutral,
                                     {0, top - ROW_STEP}, UiStyle::BUTTON_WIDE);
    retry->AddOnClick([this] { ClickRetry(); });
    auto* town = UiStyle::AddButton(*Panel(), "Town", TextId::TOWN, UiStyle::ButtonKind::Cancel,
                                    {0, top - 2 * ROW_STEP}, UiStyle::BUTTON_WIDE);
    town->AddOnClick([this] { ClickNext(); });
    UiStyle::AddCloseButton(*Panel(), PANEL_HEIGHT)->AddOnClick([this] { ClickBack(); });
}

void PopupPause::ClickNext() {
    if (IsLocked()) return;
    auto* question = Popup::Make<PopupYesNo>("PopupYesNo");
    question->IsClickHide = false;
    question->Show(Localize::Get(TextId::LEAVE_GAME_QUESTION), OnMenu(), nullptr);
}
