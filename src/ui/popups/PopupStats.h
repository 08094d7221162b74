// The player's statistics: a column of names and a column of values.
#pragma once

#include <string>

#include "ui/Popup.h"

class UITextFont;

class PopupStats : public Popup {
public:
    static constexpr float PANEL_HEIGHT = 1000;

    PopupStats() : Popup("PopupStats") {}
    std::string_view TypeName() const override { return "PopupStats"; }

    using Popup::Show;
    void Show() override;
    void ClickBack() override { Popup::ClickBack(); }

    // The value column's lines, in the order of the name column (5001 to 5014).
    static std::string Values();
    static std::string Names();

protected:
    void OnInit() override;
    // Language listeners go even while the application quits (OnFree does not run then).
    void OnDestroy() override;

private:
    void LayStripes();

    UITextFont* mTextName = nullptr;
    UITextFont* mTextValue = nullptr;
    engine::Node* mStripes = nullptr;
};
