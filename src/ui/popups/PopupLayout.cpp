// The message popups' body text.
#include "ui/popups/PopupLayout.h"

#include "ui/UITextFont.h"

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

}  // namespace PopupLayout
