// What Enter does on a popup.
#include <vector>

#include "ui/Popup.h"
#include "ui/UIButton.h"

void Popup::ClickAccept() {
    if (!IsReady() || IsLocked() || Panel() == nullptr) return;
    std::vector<UIButton*> buttons;
    Panel()->CollectOfType(buttons);
    UIButton* accept = nullptr;
    int count = 0;
    for (UIButton* button : buttons) {
        if (button->IsAccept() && button->IsActiveInHierarchy() && button->IsInteractable()) {
            accept = button;
            ++count;
        }
    }
    // Rows of a list that each have their own button leave Enter to the popup's confirm action.
    if (count == 1) {
        accept->Press();
        return;
    }
    ClickNext();
}
