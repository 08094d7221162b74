// The notice that no move is left: retry the deal, go back to town, or close it and look again.
#pragma once

#include "table/popups/PopupRetryOrTown.h"

class UITextFont;

class PopupStageFail final : public PopupRetryOrTown {
public:
    static constexpr float PANEL_HEIGHT = 600;

    PopupStageFail() : PopupRetryOrTown("PopupStageFail") {}
    std::string_view TypeName() const override { return "PopupStageFail"; }

    // Closes the notice, then leaves for town.
    void ClickNext() override;
    // In place of "no move left": no win is left, and why, when the solver has proven it.
    void SetNoWinLeft(const std::string& _text);
    const std::string& Message() const;

protected:
    void OnInit() override;

private:
    UITextFont* mTitle = nullptr;
    UITextFont* mMessage = nullptr;
};
