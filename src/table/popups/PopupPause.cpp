// The pause menu.
#include "table/popups/PopupPause.h"

#include "data/Localize.h"
#include "data/TextId.h"
#include "save/TableOptions.h"
#include "ui/PopupYesNo.h"
#include "ui/UIButton.h"
#include "ui/UITextFont.h"
#include "ui/UiStyle.h"

POPUP_FACTORY(PopupPause)

namespace {
constexpr float ROW_STEP = UiStyle::BUTTON_HEIGHT + UiStyle::GAP;
constexpr float WIN_CHECK_WIDTH = 480;
constexpr float ANSWER_HEIGHT = 150;
constexpr float ANSWER_FONT = 28;
}  // namespace

void PopupPause::OnInit() {
    Popup::OnInit();
    const bool winCheck = TableOptions::Get(eTABLE_OPTION::win_check);
    const float height = winCheck ? PANEL_HEIGHT_WITH_WIN_CHECK : PANEL_HEIGHT;
    UiStyle::DressPanel(*Panel(), height, TextId::PAUSED);
    float top = UiStyle::ContentTop(height) - UiStyle::BUTTON_HEIGHT * 0.5f - UiStyle::GAP;
    if (winCheck) {
        mWinCheckButton = UiStyle::AddButton(*Panel(), "WinCheck", TextId::CAN_STILL_WIN,
                                             UiStyle::ButtonKind::Neutral, {0, top}, WIN_CHECK_WIDTH);
        mWinCheckButton->AddOnClick([this] { ClickWinCheck(); });
        const float answerY =
            top - UiStyle::BUTTON_HEIGHT * 0.5f - UiStyle::GAP * 0.5f - ANSWER_HEIGHT * 0.5f;
        mWinCheckText = UiStyle::AddLabel(*Panel(), "WinCheckAnswer", 0, ANSWER_FONT, {0, answerY},
                                          {UiStyle::PANEL_WIDTH - 2 * UiStyle::PADDING, ANSWER_HEIGHT},
                                          UiStyle::INK, true);
        mWinCheckText->SetLineSpacing(UiStyle::BODY_LINE_SPACING);
        mWinCheckText->SetBestFit(true, 20);
        mWinCheckText->SetActive(false);
        top -= UiStyle::BUTTON_HEIGHT + UiStyle::GAP + ANSWER_HEIGHT;
    }
    auto* resume = UiStyle::AddButton(*Panel(), "Resume", TextId::RESUME, UiStyle::ButtonKind::Confirm,
                                      {0, top}, UiStyle::BUTTON_WIDE);
    resume->AddOnClick([this] { ClickBack(); });
    auto* retry = UiStyle::AddButton(*Panel(), "Retry", TextId::RETRY, UiStyle::ButtonKind::Neutral,
                                     {0, top - ROW_STEP}, UiStyle::BUTTON_WIDE);
    retry->AddOnClick([this] { ClickRetry(); });
    auto* town = UiStyle::AddButton(*Panel(), "Town", TextId::TOWN, UiStyle::ButtonKind::Cancel,
                                    {0, top - 2 * ROW_STEP}, UiStyle::BUTTON_WIDE);
    town->AddOnClick([this] { ClickNext(); });
    UiStyle::AddCloseButton(*Panel(), height)->AddOnClick([this] { ClickBack(); });
}

void PopupPause::OnFree() {
    mOnAskWin = nullptr;
    PopupRetryOrTown::OnFree();
}

void PopupPause::OfferWinCheck(std::function<void(Answered)> _ask) {
    mOnAskWin = std::move(_ask);
}

void PopupPause::ClickWinCheck() {
    if (IsLocked() || !mOnAskWin || mWinCheckText == nullptr) return;
    mWinCheckText->SetID(TextId::WIN_CHECK_THINKING);
    mWinCheckText->SetActive(true);
    engine::Weak<PopupPause> self(this);
    mOnAskWin([self](const std::string& _text) {
        if (!self || self->mWinCheckText == nullptr) return;
        self->mWinCheckText->SetID(0);
        self->mWinCheckText->SetText(_text);
    });
}

const std::string& PopupPause::WinCheckText() const {
    static const std::string none;
    return mWinCheckText != nullptr && mWinCheckText->IsActiveSelf() ? mWinCheckText->text() : none;
}

void PopupPause::ClickNext() {
    if (IsLocked()) return;
    auto* question = Popup::Make<PopupYesNo>("PopupYesNo");
    question->IsClickHide = false;
    question->Show(Localize::Get(TextId::LEAVE_GAME_QUESTION), OnMenu(), nullptr);
}
