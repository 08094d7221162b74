// The table's choice popups' common part.
#include "table/popups/PopupRetryOrTown.h"

void PopupRetryOrTown::OnFree() {
    mOnRetry = nullptr;
    mOnMenu = nullptr;
    Popup::OnFree();
}

void PopupRetryOrTown::Show(Callback _onRetry, Callback _onMenu, Callback _onClose) {
    Popup::Show(true, std::move(_onClose));
    mOnRetry = std::move(_onRetry);
    mOnMenu = std::move(_onMenu);
}

void PopupRetryOrTown::ClickRetry() {
    if (IsLocked()) return;
    // The deal restarts once the popup has closed.
    SetOnClose(mOnRetry);
    Popup::ClickBack();
}
