// The game's wrapper over the game-services client: sign-in and sign-out, two leaderboards,
// thirty achievements and the one saved-game slot of the cloud save.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/GameServicesClient.h"
#include "ui/Singleton.h"

// Every operation answers its caller once, on every path: false (or no text) when not signed in,
// when the client is not supported or when it reports a failure.
class GameCenter final : public Singleton<GameCenter> {
public:
    enum class Gravity : int { TOP = 48, BOTTOM = 80, LEFT = 3, RIGHT = 5, CENTER_HORIZONTAL = 1 };
    static constexpr const char* SAVE_DESCRIPTION = "Saved game at ";
    static constexpr int UNLOCKED = 100;
    static constexpr double SIGN_OUT_CHECK_SECONDS = 1.0;

    std::string_view TypeName() const override { return "GameCenter"; }

    // The client the game talks to: the local one unless a test or a port put another in.
    static GameServicesClient& Client();
    static GameServicesClient* SetClient(std::unique_ptr<GameServicesClient> _client);

    bool Authenticated() const { return Client().IsSignedIn(); }
    void Login(std::function<void(bool)> _callback);
    void Logout(std::function<void()> _onLogout);
    void SetGravityForPopups(Gravity _gravity);
    void ReportLeaderboard(const std::string& _leaderId, int64_t _score, bool _up,
                           std::function<void(bool)> _callback);
    void ShowLeaderboardUI(std::function<void()> _onLogout);
    void ShowAchievementsUI(std::function<void()> _onLogout);
    void UnlockAchievement(const std::string& _achId, std::function<void(bool)> _callback);
    void SaveGame(const std::string& _filename, const std::string& _data,
                  std::function<void(bool)> _onSuccess);
    void LoadGame(const std::string& _filename, std::function<void(bool, std::string)> _onCallback);

    // "Saved game at 2026-12-23 14:05:09" for a moment in local clock ticks.
    static std::string Description(int64_t _ticks);

    bool IsCheckLogout = false;

protected:
    void OnApplicationPause(bool _paused) override;

private:
    engine::Routine ProcessCheckLogout();
    void StartCheckLogout();
    void OnScreenClosed();
    // Looks for a sign-out made inside a client screen once it closes: the answer to give the screen.
    std::function<void()> WatchScreen(std::function<void()> _onLogout);

    bool mAuthenticating = false;
    std::function<void(bool)> mOnLoginCallback;
    std::function<void()> mOnLogoutCallback;
    std::map<std::string, int32_t> mAchievements;
    std::map<std::string, int64_t> mLeaderboards;
    std::map<std::string, int64_t> mSendingScores;
    std::map<std::string, std::vector<std::function<void(bool)>>> mUnlocking;
    uint64_t mLogoutCheck = 0;

    // Only one save caller and one load caller wait; a newer operation takes the place over and
    // the older one's answer is dropped, as with sign-in.
    static inline std::function<void(bool)> mOnSaveCallback;
    static inline std::function<void(bool, std::string)> mOnLoadCallback;
    static inline uint64_t mSaveTicket = 0;
    static inline uint64_t mLoadTicket = 0;
};
