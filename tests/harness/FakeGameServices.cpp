// The scriptable game-services client.
#include "harness/FakeGameServices.h"

FakeOutcome FakeGameServices::Outcome(Op _op) const {
    const auto it = mOutcomes.find(_op);
    return it == mOutcomes.end() ? FakeOutcome::succeed : it->second;
}

void FakeGameServices::Authenticate(std::function<void(SignInStatus)> _onStatus) {
    ++authenticateCount;
    SignInStatus status = SignInStatus::success;
    switch (Outcome(Op::sign_in)) {
        case FakeOutcome::succeed:
            status = SignInStatus::success;
            break;
        case FakeOutcome::fail:
            status = SignInStatus::failed;
            break;
        case FakeOutcome::refuse:
            status = SignInStatus::canceled;
            break;
        case FakeOutcome::offline:
            status = SignInStatus::network_error;
            break;
    }
    mAnswers.Answer([this, status, done = std::move(_onStatus)] {
        if (status == SignInStatus::success) mSignedIn = true;
        if (done) done(status);
    });
}

void FakeGameServices::SignOut() {
    ++signOutCount;
    mSignedIn = false;
}

void FakeGameServices::ReportScore(const std::string& _leaderboardId, int64_t _score,
                                   std::function<void(bool)> _onDone) {
    scoresSent.emplace_back(_leaderboardId, _score);
    const bool ok = Succeeds(Op::score);
    mAnswers.Answer([ok, done = std::move(_onDone)] {
        if (done) done(ok);
    });
}

void FakeGameServices::ReportProgress(const std::string& _achievementId, double /*_percent*/,
                                      std::function<void(bool)> _onDone) {
    achievementsSent.push_back(_achievementId);
    const bool ok = Succeeds(Op::achievement);
    mAnswers.Answer([ok, done = std::move(_onDone)] {
        if (done) done(ok);
    });
}

void FakeGameServices::ShowLeaderboards(std::function<void()> _onClosed) {
    ++screensShown;
    mScreenClosed = std::move(_onClosed);
}

void FakeGameServices::ShowAchievements(std::function<void()> _onClosed) {
    ++screensShown;
    mScreenClosed = std::move(_onClosed);
}

void FakeGameServices::CloseScreen() {
    if (mSignOutInScreens) SignOut();
    auto closed = std::move(mScreenClosed);
    mScreenClosed = nullptr;
    if (closed) closed();
}

void FakeGameServices::OpenSavedGame(const std::string& _name,
                                     std::function<void(bool, SavedGame)> _onOpened) {
    ++opens;
    const bool ok = Succeeds(Op::open);
    SavedGame game;
    game.name = _name;
    game.token = opens;
    if (ok) {
        const Slot& slot = slots[_name];
        game.playedTicks = slot.playedTicks;
        game.description = slot.description;
    }
    mAnswers.Answer([ok, game, done = std::move(_onOpened)] {
        if (done) done(ok, game);
    });
}

void FakeGameServices::CommitUpdate(const SavedGame& _game, int64_t _playedTicks,
                                    const std::string& _description, std::string _bytes,
                                    std::function<void(bool)> _onDone) {
    const bool ok = Succeeds(Op::commit);
    if (ok) slots[_game.name] = Slot{std::move(_bytes), _playedTicks, _description, true};
    mAnswers.Answer([ok, done = std::move(_onDone)] {
        if (done) done(ok);
    });
}

void FakeGameServices::ReadBinaryData(const SavedGame& _game,
                                      std::function<void(bool, std::string)> _onRead) {
    const bool ok = Succeeds(Op::read);
    std::string bytes = ok ? slots[_game.name].bytes : std::string();
    mAnswers.Answer([ok, bytes = std::move(bytes), done = std::move(_onRead)]() mutable {
        if (done) done(ok, std::move(bytes));
    });
}
