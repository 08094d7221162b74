// The quests and achievements: two tabs of rows whose rewards are taken here, and the time left
// until the day's quests are renewed.
#pragma once

#include <array>
#include <vector>

#include "ui/Popup.h"

class ScrollItemQuest;
class UIButtonTab;
class UITextFont;
class UIVScroll;

class PopupMission final : public Popup {
public:
    static constexpr float PANEL_HEIGHT = 1040;

    PopupMission() : Popup("PopupMission") {}
    std::string_view TypeName() const override { return "PopupMission"; }
    using Popup::Hide;
    using Popup::Show;

    static inline PopupMission* Instance = nullptr;

    void Show(bool _ani, Callback _onClose) override;
    void Hide(bool _ani) override;
    // 0 quests, 1 achievements.
    void RefreshNewIcon(int _type);
    void UpdateTimer();

    int SelectedTab() const { return mSelected; }
    bool IsNewIconShown(int _tab) const;
    const std::string& ResetTimeText() const;
    std::vector<ScrollItemQuest*> Rows(int _tab) const;

protected:
    void OnInit() override;
    void OnFree() override;

private:
    void SelectTab(int _tab);
    void Release();

    UIButtonTab* mUIButtonTab = nullptr;
    std::array<engine::Node*, 2> mNewIcons{};
    std::array<engine::Node*, 2> mGroups{};
    std::array<UIVScroll*, 2> mUIVScrolls{};
    UITextFont* mTextResetTime = nullptr;
    int mSelected = 0;
};
