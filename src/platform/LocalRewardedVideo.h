// The rewarded-video provider of the desktop: the "video" is a short full-screen sequence in the
// game itself, with a visible countdown, that the player must watch to the end.
#pragma once

#include "platform/RewardedVideoProvider.h"

// Nothing is personalized and nothing leaves the machine, so consent is settled at once, with the
// state the game passed in.
class LocalRewardedVideo final : public RewardedVideoProvider {
public:
    // A short pause, as a network takes, before a video is ready.
    static constexpr double LOAD_SECONDS = 0.5;

    void InitializeConsent(const std::string& _adUnitId, int _consentState,
                           std::function<void()> _onSettled) override;
    int ConsentState() const override { return mConsentState; }
    void Initialize(std::function<void()> _onComplete) override;
    std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& _adUnitId,
                                                 RewardedAdEvents _events) override;

private:
    int mConsentState = 0;
};
