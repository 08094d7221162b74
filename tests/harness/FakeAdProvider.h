// A scriptable rewarded-video provider for tests: loads succeed, fail or go offline, shown videos
// are watched to the end, closed early or fail to show, and answers may come late.
#pragma once

#include <string>

#include "harness/FakeReply.h"
#include "platform/RewardedVideoProvider.h"

class FakeAdProvider final : public RewardedVideoProvider {
public:
    enum class Viewer { watches_to_end, closes_early, fails_to_show };

    void SetLoadOutcome(FakeOutcome _outcome) { mLoadOutcome = _outcome; }
    void SetViewer(Viewer _viewer) { mViewer = _viewer; }
    void SetConsentAnswer(int _state) { mConsentAnswer = _state; }
    FakeAnswers& Answers() { return mAnswers; }

    int loads = 0;
    int shows = 0;
    int consentInits = 0;
    int networkInits = 0;
    AdRequest lastRequest;

    void InitializeConsent(const std::string& _adUnitId, int _consentState,
                           std::function<void()> _onSettled) override;
    int ConsentState() const override { return mConsentAnswer >= 0 ? mConsentAnswer : mConsentState; }
    void Initialize(std::function<void()> _onComplete) override;
    std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& _adUnitId,
                                                 RewardedAdEvents _events) override;

private:
    friend class FakeRewardedAd;
    FakeOutcome mLoadOutcome = FakeOutcome::succeed;
    Viewer mViewer = Viewer::watches_to_end;
    int mConsentState = 0;
    int mConsentAnswer = -1;
    FakeAnswers mAnswers;
};
