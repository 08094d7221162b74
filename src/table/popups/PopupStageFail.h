// The notice that no move is left: retry the deal, go back to town, or close it and look again.
#pragma once

#include "table/popups/PopupRetryOrTown.h"

class PopupStageFail final : public PopupRetryOrTown {
public:
    static constexpr float PANEL_HEIGHT = 600;

    PopupStageFail() : PopupRetryOrTown("PopupStageFail") {}
    std::string_view TypeName() const override { return "PopupStageFail"; }

    // Closes the notice, then leaves for town.
    void ClickNext() override;

protected:
    void OnInit() override;
};
