// The pause menu: resume, retry the deal, or go back to town after a question.
#pragma once

#include "table/popups/PopupRetryOrTown.h"

class PopupPause final : public PopupRetryOrTown {
public:
    static constexpr float PANEL_HEIGHT = 640;

    PopupPause() : PopupRetryOrTown("PopupPause") {}
    std::string_view TypeName() const override { return "PopupPause"; }

    // Asks whether to leave for town.
    void ClickNext() override;

protected:
    void OnInit() override;
};
