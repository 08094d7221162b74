// The service flows' notices on the general popups.
#include "platform/ServiceUi.h"

#include "data/Localize.h"
#include "ui/PopupIndicator.h"
#include "ui/PopupOK.h"
#include "ui/PopupYesNo.h"

void ServiceUi::Notice(int32_t _textId, std::function<void()> _onClose, bool _closes) {
    Popup::Make<PopupOK>("PopupOK")->Show(_closes, Localize::Get(_textId), std::move(_onClose));
}

namespace {

// By name through the registry, whose handles notice a popup that went with its world.
PopupIndicator* Indicator() {
    auto* indicator = Popup::Make<PopupIndicator>("PopupIndicator");
    // An indicator that went without hiding (its world torn down) still counts as showing.
    if (PopupIndicator::IsShowing() && !indicator->IsActiveSelf()) indicator->Hide(false);
    return indicator;
}

}  // namespace

void ServiceUi::ShowBusy(std::function<void()> _onCancel) {
    PopupIndicator* indicator = Indicator();
    indicator->SetOnClick(std::move(_onCancel));
    indicator->Show();
}

void ServiceUi::HideBusy() {
    if (!PopupIndicator::IsShowing()) return;
    PopupIndicator* indicator = Indicator();
    if (!PopupIndicator::IsShowing()) return;
    indicator->SetOnClick(nullptr);
    indicator->Hide();
}

void ServiceUi::Ask(int32_t _textId, std::function<void()> _onYes) {
    Popup::Make<PopupYesNo>("PopupYesNo")->Show(Localize::Get(_textId), std::move(_onYes), nullptr);
}
