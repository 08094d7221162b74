// Where the parts of the message popups sit: one place, so they all line up alike.
#pragma once

#include <functional>

#include "engine/Node.h"
#include "ui/UiStyle.h"

class UITextFont;

namespace PopupLayout {

// The centre of the button row at the bottom of a panel of height _panelHeight.
inline float ButtonRowY(float _panelHeight) {
    return -_panelHeight * 0.5f + UiStyle::PADDING + UiStyle::BUTTON_HEIGHT * 0.5f;
}
// The x of the left and right button of a pair.
inline float PairX() {
    return (UiStyle::BUTTON_WIDTH + UiStyle::BUTTON_GAP) * 0.5f;
}

// The body text between the ribbon and the button row, centred, code-set.
UITextFont* AddMessage(engine::Node& _panel, float _panelHeight);
// The "No" (left) and "Yes" (right) pair of the button row.
void AddNoYes(engine::Node& _panel, float _panelHeight, std::function<void()> _onNo,
              std::function<void()> _onYes);

}  // namespace PopupLayout
