// Rewarded videos: one attempt at a time, run as a sequence that reports through the caller's actions.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/AdsNetwork.h"
#include "ui/Singleton.h"

struct BackKeyEvent;

class AdsManager final : public Singleton<AdsManager> {
public:
    using StateReward = AdsNetwork::StateReward;
    using Action = std::function<void()>;
    // The pause after the video has gone before the outcome is read.
    static constexpr double SETTLE_SECONDS = 0.05;

    std::string_view TypeName() const override { return "AdsManager"; }

    void ExecuteInit() { network.Init(); }
    // Not reachable: only _actionNotReachable. Otherwise _actionStart, then either _actionLoaded
    // and (_actionReward when watched to the end), or _actionFailed; _actionClose always last.
    void StartReward(Action _actionNotReachable, Action _actionStart, Action _actionLoaded,
                     Action _actionFailed, Action _actionReward, Action _actionClose);
    // Cancels the attempt: only the close action runs, and no reward is given even if the video
    // is watched later. On the back-key stack while an attempt runs.
    void routineRewardBackkey();
    void LoadRewardVideo() { network.LoadRewardVideo(); }
    bool IsLoadedRewardVideo() const { return network.IsLoaded(); }
    StateReward GetStateRewardVideo() const { return network.stateReward; }
    bool IsRewardVideoClose() const { return network.bRewardClose; }
    bool IsAttemptRunning() const { return routineAds != 0 || mClosing; }

    AdsNetwork network;

protected:
    void OnApplicationPause(bool _paused) override { mHasFocus = !_paused; }

private:
    engine::Routine ProcessReward(Action _actionLoaded, Action _actionFailed, Action _actionReward);
    BackKeyEvent BackKey();

    uint64_t routineAds = 0;
    Action actionClose;
    bool mHasFocus = true;
    // Which attempt a pending close belongs to; a newer attempt or a cancel makes it stale.
    uint64_t mAttempt = 0;
    bool mClosing = false;
};
