// The base of the table's two choice popups, pause and stuck table: both keep a retry and a town
// action next to their close action, and retry closes the popup first, then restarts the deal.
#pragma once

#include <string>

#include "ui/Popup.h"

class PopupRetryOrTown : public Popup {
public:
    using Popup::Show;

    void Show(Callback _onRetry, Callback _onMenu, Callback _onClose);
    void ClickRetry();

protected:
    explicit PopupRetryOrTown(std::string _name) : Popup(std::move(_name)) {}
    void OnFree() override;
    const Callback& OnMenu() const { return mOnMenu; }

private:
    Callback mOnRetry;
    Callback mOnMenu;
};
