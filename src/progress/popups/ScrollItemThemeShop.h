// One theme of the theme shop: its pictures, name, unlock condition and the buy, unlock, use or
// in-use button.
#pragma once

#include <array>

#include "engine/Drawables.h"
#include "progress/Theme.h"
#include "ui/UIScrollItem.h"

class UIButton;
class UITextFont;

class ScrollItemThemeShop final : public UIScrollItem {
public:
    static constexpr float WIDTH = 560;
    static constexpr float HEIGHT = 236;
    static constexpr int CARD_PICTURE_CNT = 5;
    // Button states.
    static constexpr int STATUS_BUY = 0;
    static constexpr int STATUS_UNLOCK = 1;
    static constexpr int STATUS_USE = 2;
    static constexpr int STATUS_IN_USE = 3;
    static constexpr const char* UPGRADE_SOUND = "Sound/se_upgrade00";

    explicit ScrollItemThemeShop(std::string _name) : UIScrollItem(std::move(_name)) {}
    std::string_view TypeName() const override { return "ScrollItemThemeShop"; }

    void Set(int _id);
    void RefreshButtonStatus();
    void ClickBuy();
    void ClickUnlock();
    void ClickUse();

    int ID = 0;
    eTHEME_TYPE ThemeType() const { return mThemeType; }
    int ButtonStatus() const;
    bool IsConditionShown() const;
    const std::string& ConditionText() const;
    // The button of a state, for taps.
    UIButton* Button(int _status) const { return mButtons[static_cast<size_t>(_status)]; }

protected:
    void OnInit() override;

private:
    void ShowStatus(int _status);
    // _paid: the rubies were taken and are saved with the theme in one commit.
    void Opened(bool _paid);

    eTHEME_TYPE mThemeType = eTHEME_TYPE::none;
    engine::Node* mBody = nullptr;
    engine::Node* mCardGroup = nullptr;
    std::array<engine::SpriteNode*, 6> mImageIcons{};
    engine::SpriteNode* mBoardImage = nullptr;
    UITextFont* mTextName = nullptr;
    engine::Node* mGroupUnlockCondition = nullptr;
    UITextFont* mTextUnlockCondition = nullptr;
    std::array<engine::Node*, 4> mButtonStatus{};
    std::array<UIButton*, 4> mButtons{};
};
