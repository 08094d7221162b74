// The player's statistics: a column of names and a column of values, and on a second tab the games, wins,
// best time and fewest moves of each draw mode.
#pragma once

#include <array>
#include <string>

#include "ui/Popup.h"

class UITextFont;

class PopupStats : public Popup {
public:
    static constexpr float PANEL_HEIGHT = 1080;

    PopupStats() : Popup("PopupStats") {}
    std::string_view TypeName() const override { return "PopupStats"; }

    using Popup::Show;
    void Show() override;
    void ClickBack() override { Popup::ClickBack(); }

    // The value column's lines, in the order of the name column (5001 to 5014).
    static std::string Values();
    static std::string Names();
    // The lines of the draw modes' tab: its names, and one draw mode's values (0 one card, 1 three).
    static std::string ModeNames();
    static std::string ModeValues(int _gameMode);

    // 0: everything, 1: by draw mode.
    void ClickTab(int _tab);
    int Tab() const { return mTab; }

protected:
    void OnInit() override;
    // Language listeners go even while the application quits (OnFree does not run then).
    void OnDestroy() override;

private:
    void LayStripes();

    UITextFont* mTextName = nullptr;
    UITextFont* mTextValue = nullptr;
    engine::Node* mStripes = nullptr;
    engine::Node* mAllTable = nullptr;
    engine::Node* mModeTable = nullptr;
    UITextFont* mModeNames = nullptr;
    std::array<UITextFont*, 2> mModeValues{};
    std::array<engine::Node*, 2> mTabOn{};
    int mTab = 0;
};
