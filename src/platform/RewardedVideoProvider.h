// The rewarded-video network and its consent manager, as the game uses them.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

struct AdRequest {
    std::map<std::string, std::string> extras;  // "npa" = "1": non-personalized ads only
};

// Exactly one of loaded / failed to load follows each Load; after a Show, reward earned (when the
// player watched to the end) and closed follow, or failed to show. Events come on the main thread.
struct RewardedAdEvents {
    std::function<void()> onLoaded;
    std::function<void()> onFailedToLoad;
    std::function<void()> onOpening;
    std::function<void()> onFailedToShow;
    std::function<void()> onRewardEarned;
    std::function<void()> onClosed;
};

class RewardedAd {
public:
    virtual ~RewardedAd() = default;
    virtual void Load(const AdRequest& _request) = 0;
    virtual bool IsLoaded() const = 0;
    // Only when loaded.
    virtual void Show() = 0;
};

class RewardedVideoProvider {
public:
    // The consent state that asks for non-personalized ads.
    static constexpr int CONSENT_NON_PERSONALIZED = 2;

    virtual ~RewardedVideoProvider() = default;
    // _onSettled runs once the player has answered, or when no answer is needed.
    virtual void InitializeConsent(const std::string& _adUnitId, int _consentState,
                                   std::function<void()> _onSettled) = 0;
    virtual int ConsentState() const = 0;
    virtual void Initialize(std::function<void()> _onComplete) = 0;
    // A dropped ad sends no more events.
    virtual std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& _adUnitId,
                                                         RewardedAdEvents _events) = 0;
};
