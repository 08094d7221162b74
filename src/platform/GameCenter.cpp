// The game-services wrapper.
#include "platform/GameCenter.h"

#include <algorithm>

#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "platform/LocalGameServices.h"

namespace {

std::unique_ptr<GameServicesClient> gClient;

using SignInStatus = GameServicesClient::SignInStatus;

}  // namespace

GameServicesClient& GameCenter::Client() {
    if (!gClient) gClient = std::make_unique<LocalGameServices>();
    return *gClient;
}

GameServicesClient* GameCenter::SetClient(std::unique_ptr<GameServicesClient> _client) {
    gClient = std::move(_client);
    return gClient.get();
}

std::string GameCenter::Description(int64_t _ticks) {
    return SAVE_DESCRIPTION + engine::DateTime::FromTicks(_ticks).ToString();
}

void GameCenter::Login(std::function<void(bool)> _callback) {
    GameServicesClient& client = Client();
    if (client.IsSignedIn()) {
        if (_callback) _callback(true);
        return;
    }
    if (mAuthenticating) {
        mOnLoginCallback = std::move(_callback);
        return;
    }
    if (!client.IsSupported()) {
        if (_callback) _callback(false);
        return;
    }
    mOnLoginCallback = std::move(_callback);
    mAuthenticating = true;
    client.Configure();
    engine::Weak<GameCenter> self(this);
    client.Authenticate([self](SignInStatus _status) {
        GameCenter* center = self.Get();
        if (center == nullptr) return;
        center->mAuthenticating = false;
        const bool success = _status == SignInStatus::success;
        if (success) center->SetGravityForPopups(Gravity::TOP);
        auto waiting = std::move(center->mOnLoginCallback);
        center->mOnLoginCallback = nullptr;
        if (waiting) waiting(success);
    });
}

void GameCenter::OnApplicationPause(bool _paused) {
    if (_paused) {
        mAuthenticating = false;
        return;
    }
    if (IsCheckLogout) OnScreenClosed();
}

void GameCenter::Logout(std::function<void()> _onLogout) {
    Client().SignOut();
    mOnLogoutCallback = std::move(_onLogout);
    StartCheckLogout();
}

void GameCenter::StartCheckLogout() {
    if (mLogoutCheck != 0) StopRoutine(mLogoutCheck);
    mLogoutCheck = StartRoutine(ProcessCheckLogout());
}

engine::Routine GameCenter::ProcessCheckLogout() {
    co_await engine::RealSeconds(SIGN_OUT_CHECK_SECONDS);
    mLogoutCheck = 0;
    if (Authenticated()) co_return;
    auto onLogout = std::move(mOnLogoutCallback);
    mOnLogoutCallback = nullptr;
    if (onLogout) onLogout();
}

void GameCenter::SetGravityForPopups(Gravity _gravity) {
    Client().SetGravityForPopups(static_cast<int>(_gravity));
}

void GameCenter::OnScreenClosed() {
    if (!IsCheckLogout) return;
    IsCheckLogout = false;
    StartCheckLogout();
}

std::function<void()> GameCenter::WatchScreen(std::function<void()> _onLogout) {
    mOnLogoutCallback = std::move(_onLogout);
    IsCheckLogout = true;
    engine::Weak<GameCenter> self(this);
    return [self] {
        if (auto* center = self.Get()) center->OnScreenClosed();
    };
}

void GameCenter::ShowLeaderboardUI(std::function<void()> _onLogout) {
    if (!Authenticated()) return;
    Client().ShowLeaderboards(WatchScreen(std::move(_onLogout)));
}

void GameCenter::ShowAchievementsUI(std::function<void()> _onLogout) {
    if (!Authenticated()) return;
    Client().ShowAchievements(WatchScreen(std::move(_onLogout)));
}

void GameCenter::ReportLeaderboard(const std::string& _leaderId, int64_t _score, bool _up,
                                   std::function<void(bool)> _callback) {
    if (!Authenticated() || _leaderId.empty()) {
        if (_callback) _callback(false);
        return;
    }
    int64_t known = mLeaderboards.try_emplace(_leaderId, 0).first->second;
    // A score on its way counts as known, so two reports of one win send it once.
    if (const auto sending = mSendingScores.find(_leaderId); _up && sending != mSendingScores.end()) {
        known = std::max(known, sending->second);
    }
    const bool report = _up ? _score > known : (_score > 0 && (known <= 0 || known > _score));
    if (!report) {
        if (_callback) _callback(true);
        return;
    }
    if (_up) mSendingScores[_leaderId] = _score;
    engine::Weak<GameCenter> self(this);
    Client().ReportScore(_leaderId, _score,
                         [self, _leaderId, _score, _up, done = std::move(_callback)](bool _ok) {
                             auto* center = self.Get();
                             if (center != nullptr && _up) {
                                 const auto sending = center->mSendingScores.find(_leaderId);
                                 if (sending != center->mSendingScores.end() && sending->second == _score) {
                                     center->mSendingScores.erase(sending);
                                 }
                             }
                             if (center != nullptr && _ok) {
                                 // Answers may come back out of order: the best stored score is what is
                                 // known.
                                 int64_t& stored = center->mLeaderboards[_leaderId];
                                 const bool better = _up ? _score > stored : (stored <= 0 || _score < stored);
                                 if (better) stored = _score;
                             }
                             if (done) done(_ok);
                         });
}

void GameCenter::UnlockAchievement(const std::string& _achId, std::function<void(bool)> _callback) {
    if (!Authenticated() || _achId.empty()) {
        if (_callback) _callback(false);
        return;
    }
    const int32_t known = mAchievements.try_emplace(_achId, 0).first->second;
    if (known >= UNLOCKED) {
        if (_callback) _callback(true);
        return;
    }
    // An unlock on its way is not sent again: its answer goes to every caller that asked meanwhile.
    auto& waiting = mUnlocking[_achId];
    waiting.push_back(std::move(_callback));
    if (waiting.size() > 1) return;
    engine::Weak<GameCenter> self(this);
    Client().ReportProgress(_achId, UNLOCKED, [self, _achId](bool _ok) {
        auto* center = self.Get();
        if (center == nullptr) return;
        if (_ok) center->mAchievements[_achId] = UNLOCKED;
        const auto callers = std::move(center->mUnlocking[_achId]);
        center->mUnlocking.erase(_achId);
        for (const auto& done : callers) {
            if (done) done(_ok);
        }
    });
}

void GameCenter::SaveGame(const std::string& _filename, const std::string& _data,
                          std::function<void(bool)> _onSuccess) {
    if (!Authenticated()) {
        if (_onSuccess) _onSuccess(false);
        return;
    }
    mOnSaveCallback = std::move(_onSuccess);
    const uint64_t ticket = ++mSaveTicket;
    auto finish = [ticket](bool _ok) {
        if (ticket != mSaveTicket) return;
        auto waiting = std::move(mOnSaveCallback);
        mOnSaveCallback = nullptr;
        if (waiting) waiting(_ok);
    };
    Client().OpenSavedGame(_filename, [finish, _data](bool _opened, GameServicesClient::SavedGame _game) {
        if (!_opened) {
            finish(false);
            return;
        }
        // The played time is the clock itself, so the copy saved last always wins a conflict.
        const int64_t now = engine::Clock::Main().LocalTicks();
        Client().CommitUpdate(_game, now, Description(now), _data, finish);
    });
}

void GameCenter::LoadGame(const std::string& _filename, std::function<void(bool, std::string)> _onCallback) {
    if (!Authenticated()) {
        if (_onCallback) _onCallback(false, {});
        return;
    }
    mOnLoadCallback = std::move(_onCallback);
    const uint64_t ticket = ++mLoadTicket;
    auto finish = [ticket](bool _ok, std::string _text) {
        if (ticket != mLoadTicket) return;
        auto waiting = std::move(mOnLoadCallback);
        mOnLoadCallback = nullptr;
        if (waiting) waiting(_ok, _ok ? std::move(_text) : std::string());
    };
    Client().OpenSavedGame(_filename, [finish](bool _opened, GameServicesClient::SavedGame _game) {
        if (!_opened) {
            finish(false, {});
            return;
        }
        Client().ReadBinaryData(_game, finish);
    });
}
