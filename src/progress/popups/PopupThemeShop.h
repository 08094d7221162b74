// The theme shop: card and board themes in two scrolling lists, bought, unlocked and selected here.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "progress/Theme.h"
#include "progress/popups/PopupParts.h"
#include "ui/Popup.h"

class ScrollItemThemeShop;
class UIButtonTab;
class UIVScroll;

class PopupThemeShop final : public Popup {
public:
    static constexpr float PANEL_HEIGHT = 1040;
    using ChangeCallback = std::function<void(eTHEME_TYPE)>;

    PopupThemeShop() : Popup("PopupThemeShop") {}
    std::string_view TypeName() const override { return "PopupThemeShop"; }
    using Popup::Hide;
    using Popup::Show;

    static inline PopupThemeShop* Instance = nullptr;

    void Show(eTHEME_TYPE _type) { Show(_type, nullptr, nullptr); }
    // _onChange runs with the type whose theme in use changed (the table redraws).
    void Show(eTHEME_TYPE _type, ChangeCallback _onChange, Callback _onClose);
    // Without a type: the card tab.
    void Show(bool _ani, Callback _onClose) override;
    void Hide(bool _ani) override;
    void RefreshNewIcon(eTHEME_TYPE _type);
    void ApplyUse(eTHEME_TYPE _themeType, int _id);

    int SelectedTab() const { return mSelected; }
    bool IsNewIconShown(int _tab) const;
    // The rows of a list (0 cards, 1 boards) that show a theme now.
    std::vector<ScrollItemThemeShop*> Rows(int _tab) const;

protected:
    void OnInit() override;
    void OnFree() override;

private:
    void SelectTab(int _tab);
    void Release();

    UIButtonTab* mUIButtonTab = nullptr;
    std::array<engine::Node*, 2> mGroups{};
    std::array<engine::Node*, 2> mNewIcons{};
    std::array<UIVScroll*, 2> mUIVScrolls{};
    std::vector<int> mListCards;
    std::vector<int> mListBoards;
    ChangeCallback mOnChange;
    // The currency bar as it stood before the shop opened.
    PopupParts::GoodsPlace mGoodsBefore;
    int mSelected = 0;
};
