// The lucky spin: a wheel of six prizes, one free spin a day, then a spin per rewarded video with
// a 30-minute wait between video spins.
#pragma once

#include <array>

#include "progress/popups/LuckyWheel.h"
#include "ui/Popup.h"

class UIButton;
class UITextFont;

class PopupLuckySpin final : public Popup {
public:
    static constexpr float PANEL_HEIGHT = 940;
    static constexpr const char* TICK_SOUND = "Sound/se_rullet00";
    static constexpr const char* REWARD_SOUND = "Sound/se_reward00";
    // Button states.
    static constexpr int STATUS_FREE = 0;
    static constexpr int STATUS_WAIT = 1;
    static constexpr int STATUS_VIDEO = 2;

    PopupLuckySpin() : Popup("PopupLuckySpin") {}
    std::string_view TypeName() const override { return "PopupLuckySpin"; }
    using Popup::Hide;
    using Popup::Show;

    void Show(bool _ani, Callback _onClose) override;
    void Hide(bool _ani) override;
    void ClickBack() override;
    void ClickFreeSpin();
    void ClickWatchAds();
    void UpdateTimer();

    // For checks.
    int ButtonStatus() const;
    const std::string& RemainTimeText() const;
    bool IsSpinning() const { return mIsSpinning; }
    bool IsResultShown() const;
    int LastPrize() const { return mLastPrize; }
    // The wheel's rotation in tenths of a degree, counter-clockwise.
    int WheelAngle() const { return mAngle; }

protected:
    void OnInit() override;
    void OnFree() override;

private:
    void Spin();
    void ApplyAngle();
    engine::Routine ProcessSpin();

    engine::Node* mSpinPanel = nullptr;
    std::array<engine::Node*, 3> mButtonStatus{};
    UITextFont* mTextRemainTime = nullptr;
    engine::Node* mGroupResult = nullptr;
    std::array<engine::Node*, LuckyWheel::SEGMENT_CNT> mResultItems{};
    engine::Node* mResultShine = nullptr;
    int mAngle = 0;
    int mLastPrize = -1;
    bool mIsSpinning = false;
};
