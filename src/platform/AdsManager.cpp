// Rewarded-video attempts.
#include "platform/AdsManager.h"

#include "platform/NativeUtil.h"
#include "ui/MobileUtil.h"

BackKeyEvent AdsManager::BackKey() {
    return BackKeyEvent(this, "routineRewardBackkey", [this] { routineRewardBackkey(); });
}

void AdsManager::StartReward(Action _actionNotReachable, Action _actionStart, Action _actionLoaded,
                             Action _actionFailed, Action _actionReward, Action _actionClose) {
    if (!NativeUtil::Instance()->IsInternetConnected()) {
        if (_actionNotReachable) _actionNotReachable();
        return;
    }
    if (_actionStart) _actionStart();
    actionClose = std::move(_actionClose);
    MobileUtil::Instance()->PushBackKeyEvent(BackKey());
    // The newer attempt takes over: the older one's sequence ends without running anything more.
    if (routineAds != 0) StopRoutine(routineAds);
    ++mAttempt;
    mClosing = false;
    routineAds = StartRoutine(
        ProcessReward(std::move(_actionLoaded), std::move(_actionFailed), std::move(_actionReward)));
}

engine::Routine AdsManager::ProcessReward(Action _actionLoaded, Action _actionFailed, Action _actionReward) {
    network.LoadRewardVideo();
    // A video loaded in the background shows at once.
    auto settled = [this] {
        return network.stateReward == StateReward::FAIL || network.stateReward == StateReward::LOADED;
    };
    if (!settled()) co_await engine::Until(settled);
    if (network.stateReward == StateReward::LOADED) {
        if (_actionLoaded) _actionLoaded();
        network.ShowRewardVideo();
        co_await engine::Until(
            [this] { return network.stateReward == StateReward::FAIL || network.bRewardClose; });
    }
    co_await engine::Until([this] { return mHasFocus; });
    co_await engine::RealSeconds(SETTLE_SECONDS);

    const StateReward state = network.stateReward;
    const bool closed = network.bRewardClose;
    network.LoadRewardVideo();
    if (state == StateReward::FAIL) {
        if (_actionFailed) _actionFailed();
    } else if (state == StateReward::REWARD && closed) {
        if (_actionReward) _actionReward();
    }

    // The close action comes a frame later, as a delayed call: it may well start the next attempt,
    // which must not begin inside this one.
    routineAds = 0;
    const uint64_t attempt = ++mAttempt;
    mClosing = true;
    CallLater(
        0,
        [this, attempt] {
            if (attempt != mAttempt) return;
            mClosing = false;
            auto close = std::move(actionClose);
            actionClose = nullptr;
            MobileUtil::PopBackKeyEvent(BackKey());
            if (close) close();
        },
        true);
}

void AdsManager::routineRewardBackkey() {
    ++mAttempt;
    mClosing = false;
    if (routineAds != 0) {
        StopRoutine(routineAds);
        routineAds = 0;
    }
    auto close = std::move(actionClose);
    actionClose = nullptr;
    MobileUtil::PopBackKeyEvent(BackKey());
    if (close) close();
}
