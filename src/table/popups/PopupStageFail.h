// The notice that no move is left: retry the deal, go back to town, or close it and look again.
#pragma once

#include "ui/Popup.h"

class PopupStageFail final : public Popup {
public:
    static constexpr float PANEL_HEIGHT = 600;

    PopupStageFail() : Popup("PopupStageFail") {}
    std::string_view TypeName() const override { return "PopupStageFail"; }
    using Popup::Show;

    // Retry and town each close the notice and then run their action; closing it runs _onClose.
    void Show(Callback _onRetry, Callback _onMenu, Callback _onClose);
    void ClickRetry();
    void ClickNext() override;
    void ClickBack() override { Popup::ClickBack(); }

protected:
    void OnInit() override;
    void OnFree() override;

private:
    Callback mOnRetry;
    Callback mOnMenu;
};
