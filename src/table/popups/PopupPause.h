// The pause menu: resume, retry the deal, or go back to town after a question.
#pragma once

#include "ui/Popup.h"

class PopupPause final : public Popup {
public:
    static constexpr float PANEL_HEIGHT = 640;

    PopupPause() : Popup("PopupPause") {}
    std::string_view TypeName() const override { return "PopupPause"; }
    using Popup::Show;

    void Show(Callback _onRetry, Callback _onMenu, Callback _onClose);
    // Closes, then the deal restarts.
    void ClickRetry();
    // Asks whether to leave for town.
    void ClickNext() override;
    void ClickBack() override { Popup::ClickBack(); }

protected:
    void OnInit() override;
    void OnFree() override;

private:
    Callback mOnRetry;
    Callback mOnMenu;
};
