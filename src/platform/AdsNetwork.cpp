// The rewarded-video network's state.
#include "platform/AdsNetwork.h"

#include "platform/LocalRewardedVideo.h"
#include "platform/ServiceIds.h"

namespace {

std::unique_ptr<RewardedVideoProvider> gProvider;

}  // namespace

RewardedVideoProvider& AdsNetwork::Provider() {
    if (!gProvider) gProvider = std::make_unique<LocalRewardedVideo>();
    return *gProvider;
}

RewardedVideoProvider* AdsNetwork::SetProvider(std::unique_ptr<RewardedVideoProvider> _provider) {
    gProvider = std::move(_provider);
    bNetworkReady = false;
    return gProvider.get();
}

AdsNetwork::AdsNetwork() : mSelf(std::make_shared<AdsNetwork*>(this)) {}

AdsNetwork::~AdsNetwork() {
    *mSelf = nullptr;
}

void AdsNetwork::Init() {
    if (bNetworkReady) return;
    Provider().InitializeConsent(ServiceIds::ConsentAdUnitId(), consentState, [] {
        if (bNetworkReady) return;
        Provider().Initialize([] {});
        bNetworkReady = true;
    });
}

void AdsNetwork::DropAd() {
    rewardedAd.reset();
    ++mLoadNumber;
}

void AdsNetwork::LoadRewardVideo() {
    if (IsLoaded()) return;
    if (stateReward == StateReward::LOADING && rewardedAd) return;
    stateReward = StateReward::LOADING;
    const uint64_t load = ++mLoadNumber;
    std::weak_ptr<AdsNetwork*> self = mSelf;
    // Each event finds the network again and checks that its ad is still the one held.
    auto on = [self, load](void (*_effect)(AdsNetwork&)) {
        return [self, load, _effect] {
            const auto alive = self.lock();
            if (!alive || *alive == nullptr || (*alive)->mLoadNumber != load) return;
            _effect(**alive);
        };
    };
    RewardedAdEvents events;
    events.onLoaded = on([](AdsNetwork& _n) {
        _n.stateReward = StateReward::LOADED;
        _n.bRewardClose = false;
    });
    events.onFailedToLoad = on([](AdsNetwork& _n) {
        _n.stateReward = StateReward::FAIL;
        _n.DropAd();
    });
    events.onOpening = [] {};
    events.onFailedToShow = on([](AdsNetwork& _n) {
        _n.stateReward = StateReward::FAIL;
        _n.DropAd();
    });
    events.onRewardEarned = on([](AdsNetwork& _n) { _n.stateReward = StateReward::REWARD; });
    events.onClosed = on([](AdsNetwork& _n) {
        _n.bRewardClose = true;
        _n.DropAd();
    });
    rewardedAd = Provider().CreateRewardedAd(ServiceIds::RewardedAdUnitId(), std::move(events));
    AdRequest request;
    if (Provider().ConsentState() == RewardedVideoProvider::CONSENT_NON_PERSONALIZED) {
        request.extras.emplace("npa", "1");
    }
    if (!rewardedAd) {
        stateReward = StateReward::FAIL;
        return;
    }
    rewardedAd->Load(request);
}

void AdsNetwork::ShowRewardVideo() {
    if (IsLoaded()) rewardedAd->Show();
}
