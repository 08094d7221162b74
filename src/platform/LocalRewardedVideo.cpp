// The in-game rewarded video.
#include "platform/LocalRewardedVideo.h"

#include "platform/RewardVideoPopup.h"
#include "platform/ServiceCall.h"
#include "platform/ServiceIds.h"

namespace {

class LocalRewardedAd final : public RewardedAd {
public:
    explicit LocalRewardedAd(RewardedAdEvents _events) : mEvents(std::move(_events)) {}
    ~LocalRewardedAd() override { *mAlive = false; }

    void Load(const AdRequest& /*_request*/) override {
        Later(
            [](LocalRewardedAd& _ad) {
                _ad.mLoaded = true;
                Fire(_ad.mEvents.onLoaded);
            },
            LocalRewardedVideo::LOAD_SECONDS);
    }
    bool IsLoaded() const override { return mLoaded; }

    void Show() override {
        if (!mLoaded) return;
        mLoaded = false;
        // The events may drop this ad; each one finds out first whether it is still there.
        auto alive = mAlive;
        auto events = mEvents;
        const bool shown = RewardVideoPopup::Play(
            ServiceIds::RewardVideoSeconds(),
            [alive, events] {
                if (*alive) Fire(events.onRewardEarned);
            },
            [alive, events] {
                if (*alive) Fire(events.onClosed);
            });
        if (shown) {
            Later([](LocalRewardedAd& _ad) { Fire(_ad.mEvents.onOpening); });
        } else {
            Later([](LocalRewardedAd& _ad) { Fire(_ad.mEvents.onFailedToShow); });
        }
    }

private:
    // A copy: the event may drop this ad.
    static void Fire(std::function<void()> _event) {
        if (_event) _event();
    }
    void Later(void (*_step)(LocalRewardedAd&), double _seconds = 0) {
        auto alive = mAlive;
        ServiceCall::Later(
            [alive, this, _step] {
                if (*alive) _step(*this);
            },
            _seconds);
    }

    RewardedAdEvents mEvents;
    bool mLoaded = false;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

}  // namespace

void LocalRewardedVideo::InitializeConsent(const std::string& /*_adUnitId*/, int _consentState,
                                           std::function<void()> _onSettled) {
    mConsentState = _consentState;
    ServiceCall::Later(std::move(_onSettled));
}

void LocalRewardedVideo::Initialize(std::function<void()> _onComplete) {
    ServiceCall::Later(std::move(_onComplete));
}

std::unique_ptr<RewardedAd> LocalRewardedVideo::CreateRewardedAd(const std::string& /*_adUnitId*/,
                                                                 RewardedAdEvents _events) {
    return std::make_unique<LocalRewardedAd>(std::move(_events));
}
