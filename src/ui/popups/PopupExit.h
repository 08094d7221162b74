// The quit question of the town screen.
#pragma once

#include "ui/Popup.h"

class PopupExit : public Popup {
public:
    static constexpr float PANEL_HEIGHT = 560;

    PopupExit() : Popup("PopupExit") {}
    std::string_view TypeName() const override { return "PopupExit"; }

    // Stops the music and the effects, then quits.
    void ClickNext() override;
    void ClickBack() override { Popup::ClickBack(); }

protected:
    void OnInit() override;
};
