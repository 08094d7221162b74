// The game-services client as the game uses it: sign-in, leaderboards, achievements, saved games.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// Every answer comes exactly once, on the main thread, in a later frame than the call.
class GameServicesClient {
public:
    enum class SignInStatus { success, canceled, failed, network_error };

    // An opened saved game: what the commit and the read work on.
    struct SavedGame {
        std::string name;
        std::string description;
        int64_t playedTicks = 0;  // played time, in 100 ns ticks
        int64_t token = 0;        // which opening this is, as the client knows it
    };

    virtual ~GameServicesClient() = default;

    virtual bool IsSupported() const = 0;
    // Saved games on, debug logging off, and the client made the active one.
    virtual void Configure() = 0;
    // With prompting allowed: the player may be asked to choose or confirm a profile.
    virtual void Authenticate(std::function<void(SignInStatus)> _onStatus) = 0;
    virtual bool IsSignedIn() const = 0;
    virtual void SignOut() = 0;
    virtual void SetGravityForPopups(int _gravity) = 0;

    virtual void ReportScore(const std::string& _leaderboardId, int64_t _score,
                             std::function<void(bool)> _onDone) = 0;
    virtual void ReportProgress(const std::string& _achievementId, double _percent,
                                std::function<void(bool)> _onDone) = 0;
    // The client's own screens; _onClosed runs when the player leaves them.
    virtual void ShowLeaderboards(std::function<void()> _onClosed) = 0;
    virtual void ShowAchievements(std::function<void()> _onClosed) = 0;

    // Opens (creating when absent) the saved game of this name, from the cache or the network; of
    // conflicting copies the one with the longest played time is kept.
    virtual void OpenSavedGame(const std::string& _name, std::function<void(bool, SavedGame)> _onOpened) = 0;
    virtual void CommitUpdate(const SavedGame& _game, int64_t _playedTicks, const std::string& _description,
                              std::string _bytes, std::function<void(bool)> _onDone) = 0;
    // No bytes is a valid answer: the slot has never been written.
    virtual void ReadBinaryData(const SavedGame& _game, std::function<void(bool, std::string)> _onRead) = 0;
};
