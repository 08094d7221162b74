// A scriptable game-services client for tests: each operation can succeed, fail, be refused, go
// offline or answer late, and everything the game sent is recorded.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "harness/FakeReply.h"
#include "platform/GameServicesClient.h"

class FakeGameServices final : public GameServicesClient {
public:
    enum class Op { sign_in, score, achievement, open, commit, read };

    struct Slot {
        std::string bytes;
        int64_t playedTicks = 0;
        std::string description;
        bool written = false;
    };

    void SetOutcome(Op _op, FakeOutcome _outcome) { mOutcomes[_op] = _outcome; }
    void SetSupported(bool _supported) { mSupported = _supported; }
    // Signed in from the start, as when the platform remembers the player.
    void SetSignedIn(bool _signedIn) { mSignedIn = _signedIn; }
    // The player signs out inside the client's own screen.
    void SetSignOutInScreens(bool _signOut) { mSignOutInScreens = _signOut; }
    FakeAnswers& Answers() { return mAnswers; }

    // What the game did.
    int authenticateCount = 0;
    int signOutCount = 0;
    int gravity = 0;
    int screensShown = 0;
    std::vector<std::pair<std::string, int64_t>> scoresSent;
    std::vector<std::string> achievementsSent;
    int opens = 0;
    std::map<std::string, Slot> slots;
    // Runs the last screen's close answer (the player leaves the client's screen).
    void CloseScreen();

    bool IsSupported() const override { return mSupported; }
    void Configure() override { configured = true; }
    bool configured = false;
    void Authenticate(std::function<void(SignInStatus)> _onStatus) override;
    bool IsSignedIn() const override { return mSignedIn; }
    void SignOut() override;
    void SetGravityForPopups(int _gravity) override { gravity = _gravity; }
    void ReportScore(const std::string& _leaderboardId, int64_t _score,
                     std::function<void(bool)> _onDone) override;
    void ReportProgress(const std::string& _achievementId, double _percent,
                        std::function<void(bool)> _onDone) override;
    void ShowLeaderboards(std::function<void()> _onClosed) override;
    void ShowAchievements(std::function<void()> _onClosed) override;
    void OpenSavedGame(const std::string& _name, std::function<void(bool, SavedGame)> _onOpened) override;
    void CommitUpdate(const SavedGame& _game, int64_t _playedTicks, const std::string& _description,
                      std::string _bytes, std::function<void(bool)> _onDone) override;
    void ReadBinaryData(const SavedGame& _game, std::function<void(bool, std::string)> _onRead) override;

private:
    FakeOutcome Outcome(Op _op) const;
    bool Succeeds(Op _op) const { return Outcome(_op) == FakeOutcome::succeed; }

    std::map<Op, FakeOutcome> mOutcomes;
    bool mSupported = true;
    bool mSignedIn = false;
    bool mSignOutInScreens = false;
    std::function<void()> mScreenClosed;
    FakeAnswers mAnswers;
};
