// The plain object inside the ads manager that talks to the consent manager and the rewarded-video
// network, and keeps the state of the current video.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/RewardedVideoProvider.h"

class AdsNetwork {
public:
    enum class StateReward { NONE = 0, LOADING = 1, FAIL = 2, LOADED = 3, REWARD = 4, CLOSED = 5 };
    // The consent state passed to the consent manager at set-up.
    static constexpr int CONSENT_STATE = 1;

    // The local in-game video unless a test or a port put another provider in.
    static RewardedVideoProvider& Provider();
    static RewardedVideoProvider* SetProvider(std::unique_ptr<RewardedVideoProvider> _provider);

    AdsNetwork();
    ~AdsNetwork();
    AdsNetwork(const AdsNetwork&) = delete;
    AdsNetwork& operator=(const AdsNetwork&) = delete;

    // Consent first; the video network is set up once consent is settled. Videos do not wait.
    void Init();
    void LoadRewardVideo();
    bool IsLoaded() const { return rewardedAd && rewardedAd->IsLoaded(); }
    void ShowRewardVideo();

    StateReward stateReward = StateReward::NONE;
    bool bRewardClose = false;
    std::unique_ptr<RewardedAd> rewardedAd;
    static inline bool bNetworkReady = false;
    static inline int consentState = CONSENT_STATE;

private:
    void DropAd();

    // Events of an ad object carry the number of the load that made it; events of an ad that was
    // dropped since, or of a network object that is gone, change nothing.
    std::shared_ptr<AdsNetwork*> mSelf;
    uint64_t mLoadNumber = 0;
};
