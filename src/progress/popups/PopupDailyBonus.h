// The daily bonus: the seven-day calendar of gifts, today's gift paid on showing, doubled for a video.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "data/ItemType.h"
#include "ui/Popup.h"

class GoodsIcon;
class UIButton;
class UITextFont;

class PopupDailyBonus final : public Popup {
public:
    static constexpr float PANEL_HEIGHT = 980;
    static constexpr int DAY_CNT = 7;
    // Icon and count slots: one per day for days 1 to 6, three for day 7 (slots 6, 7, 8).
    static constexpr int SLOT_CNT = 9;
    static constexpr const char* REWARD_SOUND = "Sound/se_reward00";

    PopupDailyBonus() : Popup("PopupDailyBonus") {}
    std::string_view TypeName() const override { return "PopupDailyBonus"; }
    using Popup::Hide;
    using Popup::Show;

    // Shows the calendar and pays today's gift.
    void Show(bool _ani, Callback _onClose) override;
    void Hide(bool _ani) override;
    void ClickBack() override;
    void ClickDoubleReward();

    // For checks: today's cell (0..6), its gift, what each slot shows, which ticks and shades show.
    int TodayIndex() const { return mToday; }
    const std::map<eITEM_TYPE, int32_t>& TodayReward() const { return mTodayReward; }
    std::string SlotText(int _slot) const;
    eITEM_TYPE SlotType(int _slot) const;
    bool IsTickShown(int _day) const;
    bool IsShadeShown(int _day) const;
    bool IsDoubled() const { return mIsDoubled; }

protected:
    void OnInit() override;

private:
    void BuildCell(engine::Node& _panel, int _day, engine::Vec2 _pos, engine::Vec2 _size);
    engine::Routine ProcessClose();
    engine::Routine ProcessTick(engine::Node* _tick);

    std::array<engine::Node*, DAY_CNT> mGroups{};
    std::array<engine::Node*, DAY_CNT> mEdges{};
    std::array<GoodsIcon*, SLOT_CNT> mImageIcons{};
    std::array<UITextFont*, SLOT_CNT> mTextCnts{};
    std::array<engine::Node*, DAY_CNT> mCheckers{};
    std::array<engine::Node*, DAY_CNT> mGammas{};
    std::array<UITextFont*, DAY_CNT> mTextDays{};
    engine::Node* mTodayCompleteChecker = nullptr;
    std::map<eITEM_TYPE, int32_t> mTodayReward;
    int mToday = 0;
    bool mIsDoubled = false;
};
