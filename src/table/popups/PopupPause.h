// The pause menu: resume, retry the deal, or go back to town after a question; with the table's option on,
// also "Can this still be won?", answered in the menu.
#pragma once

#include <functional>
#include <string>

#include "table/popups/PopupRetryOrTown.h"

class UIButton;
class UITextFont;

class PopupPause final : public PopupRetryOrTown {
public:
    static constexpr float PANEL_HEIGHT = 640;
    // With the win check: its button and the answer's lines above the others.
    static constexpr float PANEL_HEIGHT_WITH_WIN_CHECK = 900;

    // Takes the answer's text, once it is there.
    using Answered = std::function<void(const std::string&)>;

    PopupPause() : PopupRetryOrTown("PopupPause") {}
    std::string_view TypeName() const override { return "PopupPause"; }

    // Asks whether to leave for town.
    void ClickNext() override;
    // What the win check's button asks with; the menu shows its answer when it comes.
    void OfferWinCheck(std::function<void(Answered)> _ask);
    void ClickWinCheck();
    // For checks.
    const std::string& WinCheckText() const;

protected:
    void OnInit() override;
    void OnFree() override;

private:
    std::function<void(Answered)> mOnAskWin;
    UIButton* mWinCheckButton = nullptr;
    UITextFont* mWinCheckText = nullptr;
};
