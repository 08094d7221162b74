// The local rewarded video: a short full-screen scene with a countdown; it pays only when the
// player stays to the end.
#pragma once

#include <functional>
#include <vector>

#include "ui/Popup.h"

class UITextFont;

class RewardVideoPopup final : public Popup {
public:
    RewardVideoPopup() : Popup("RewardVideoPopup") {}
    std::string_view TypeName() const override { return "RewardVideoPopup"; }

    // Plays a video of _seconds; _onReward when it has run to the end, _onClosed when the player
    // closes it (after the reward or without it). False when it cannot be shown now.
    static bool Play(int _seconds, std::function<void()> _onReward, std::function<void()> _onClosed);

    float Remaining() const { return mRemaining; }
    bool IsRewarded() const { return mRewarded; }

protected:
    void OnInit() override;
    void Update() override;

private:
    void Start(int _seconds, std::function<void()> _onReward);
    void Animate(float _t);

    UITextFont* mCountdown = nullptr;
    UITextFont* mHint = nullptr;
    UITextFont* mWarning = nullptr;
    engine::Node* mStage = nullptr;
    std::vector<engine::Node*> mCards;
    float mElapsed = 0;
    float mRemaining = 0;
    bool mRewarded = false;
    std::function<void()> mOnReward;
};
