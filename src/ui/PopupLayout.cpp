// The message popups' body text and button pair.
#include "ui/PopupLayout.h"

#include "ui/UIButton.h"
#include "ui/UITextFont.h"
#include "ui/UiTextId.h"

namespace PopupLayout {

UITextFont* AddMessage(engine::Node& _panel, float _panelHeight) {
    const float top = UiStyle::ContentTop(_panelHeight);
    const float bottom = ButtonRowY(_panelHeight) + UiStyle::BUTTON_HEIGHT * 0.5f + UiStyle::GAP;
    auto* message = UiStyle::AddLabel(_panel, "Message", 0, UiStyle::BODY_FONT, {0, (top + bottom) * 0.5f},
                                      {UiStyle::PANEL_WIDTH - 2 * UiStyle::PADDING, top - bottom});
    message->SetLineSpacing(UiStyle::BODY_LINE_SPACING);
    message->SetBestFit(true, UiStyle::SMALL_FONT);
    return message;
}

void AddNoYes(engine::Node& _panel, float _panelHeight, std::function<void()> _onNo,
              std::function<void()> _onYes) {
    const float y = ButtonRowY(_panelHeight);
    UiStyle::AddButton(_panel, "No", TextId::NO, UiStyle::ButtonKind::Cancel, {-PairX(), y})
        ->AddOnClick(std::move(_onNo));
    UiStyle::AddButton(_panel, "Yes", TextId::YES, UiStyle::ButtonKind::Confirm, {PairX(), y})
        ->AddOnClick(std::move(_onYes));
}

}  // namespace PopupLayout
