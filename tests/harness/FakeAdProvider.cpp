// The scriptable rewarded-video provider.
#include "harness/FakeAdProvider.h"

#include <memory>

class FakeRewardedAd final : public RewardedAd {
public:
    FakeRewardedAd(FakeAdProvider& _provider, RewardedAdEvents _events)
        : mProvider(_provider), mEvents(std::move(_events)) {}
    ~FakeRewardedAd() override { *mAlive = false; }

    void Load(const AdRequest& _request) override {
        ++mProvider.loads;
        mProvider.lastRequest = _request;
        const bool ok = mProvider.mLoadOutcome == FakeOutcome::succeed;
        Send([ok](FakeRewardedAd& _ad) {
            _ad.mLoaded = ok;
            Fire(ok ? _ad.mEvents.onLoaded : _ad.mEvents.onFailedToLoad);
        });
    }
    bool IsLoaded() const override { return mLoaded; }
    void Show() override {
        ++mProvider.shows;
        mLoaded = false;
        switch (mProvider.mViewer) {
            case FakeAdProvider::Viewer::watches_to_end:
                Send([](FakeRewardedAd& _ad) {
                    Fire(_ad.mEvents.onOpening);
                    Fire(_ad.mEvents.onRewardEarned);
                    // Closing may drop the ad; nothing of it is touched afterwards.
                    Fire(_ad.mEvents.onClosed);
                });
                break;
            case FakeAdProvider::Viewer::closes_early:
                Send([](FakeRewardedAd& _ad) {
                    Fire(_ad.mEvents.onOpening);
                    Fire(_ad.mEvents.onClosed);
                });
                break;
            case FakeAdProvider::Viewer::fails_to_show:
                Send([](FakeRewardedAd& _ad) { Fire(_ad.mEvents.onFailedToShow); });
                break;
        }
    }

private:
    // Copies the handler first: firing it may destroy the ad.
    static void Fire(std::function<void()> _event) {
        if (_event) _event();
    }
    template <class Step>
    void Send(Step _step) {
        auto alive = mAlive;
        mProvider.mAnswers.Answer([alive, this, _step] {
            if (*alive) _step(*this);
        });
    }

    FakeAdProvider& mProvider;
    RewardedAdEvents mEvents;
    bool mLoaded = false;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

void FakeAdProvider::InitializeConsent(const std::string& /*_adUnitId*/, int _consentState,
                                       std::function<void()> _onSettled) {
    ++consentInits;
    mConsentState = _consentState;
    mAnswers.Answer(std::move(_onSettled));
}

void FakeAdProvider::Initialize(std::function<void()> _onComplete) {
    ++networkInits;
    mAnswers.Answer(std::move(_onComplete));
}

std::unique_ptr<RewardedAd> FakeAdProvider::CreateRewardedAd(const std::string& /*_adUnitId*/,
                                                             RewardedAdEvents _events) {
    return std::make_unique<FakeRewardedAd>(*this, std::move(_events));
}
