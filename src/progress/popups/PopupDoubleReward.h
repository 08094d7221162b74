// The doubled amount after a rewarded video: a gift of goods (daily bonus, chest) or a stage result.
#pragma once

#include <array>
#include <cstdint>
#include <map>

#include "data/ItemType.h"
#include "ui/Popup.h"

class GoodsIcon;
class UITextFont;

class PopupDoubleReward final : public Popup {
public:
    static constexpr float PANEL_HEIGHT = 640;
    static constexpr int MAX_DAILY_SLOT = 3;

    PopupDoubleReward() : Popup("PopupDoubleReward") {}
    std::string_view TypeName() const override { return "PopupDoubleReward"; }
    using Popup::Show;

    // Shows twice each count; the caller has credited the goods already.
    void Show(const std::map<eITEM_TYPE, int32_t>& _rewards, Callback _onClose);
    // A stage result: twice the tickets and the gold.
    void Show(int64_t _ticket, int64_t _gold, Callback _onClose);
    void ClickBack() override;

    bool IsResultShown() const;
    const std::string& SingleText() const;
    std::vector<std::string> DailyTexts() const;
    std::array<std::string, 2> ResultTexts() const;

protected:
    void OnInit() override;
    void Update() override;

private:
    std::array<engine::Node*, 2> mGroups{};
    engine::Node* mImageCounterDaily = nullptr;
    GoodsIcon* mSingleIcon = nullptr;
    UITextFont* mSingleText = nullptr;
    engine::Node* mDaily7 = nullptr;
    std::array<GoodsIcon*, MAX_DAILY_SLOT> mDailyIcons{};
    std::array<UITextFont*, MAX_DAILY_SLOT> mTextDailyRewards{};
    std::array<UITextFont*, 2> mTextResultRewards{};
    engine::SpriteNode* mShine = nullptr;
};
