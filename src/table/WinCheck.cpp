// The win check's answer and its worker thread.
#include "table/WinCheck.h"

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

// The solve of one position within what is left of the question's budget.
eSOLVE_RESULT SolveWithin(const SolverTable& _table, int _drawCount, Clock::time_point _deadline,
                          const std::atomic<bool>* _stop) {
    const double left = std::chrono::duration<double>(_deadline - Clock::now()).count();
    if (left <= 0 || (_stop != nullptr && _stop->load())) return eSOLVE_RESULT::undecided;
    SolveLimits limits;
    limits.maxSeconds = left;
    limits.maxBytes = WinCheck::BUDGET_BYTES;
    limits.stop = _stop;
    return Solve(_table, _drawCount, limits).result;
}

}  // namespace

WinCheckAnswer WinCheck::Answer(const std::vector<SolverTable>& _history, int _drawCount,
                                const std::atomic<bool>* _stop) {
    const Clock::time_point begin = Clock::now();
    const Clock::time_point deadline =
        begin + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(BUDGET_SECONDS));
    WinCheckAnswer answer;
    const auto done = [&](WinCheckAnswer::eKIND _kind, int _undo = 0) {
        answer.kind = _kind;
        answer.undo = _undo;
        answer.seconds = std::chrono::duration<double>(Clock::now() - begin).count();
        return answer;
    };
    const auto solve = [&](size_t _back) {
        return SolveWithin(_history[_back], _drawCount, deadline, _stop);
    };
    if (_history.empty()) return done(WinCheckAnswer::eKIND::unknown);
    switch (solve(0)) {
        case eSOLVE_RESULT::won:
            return done(WinCheckAnswer::eKIND::won);
        case eSOLVE_RESULT::lost:
            break;
        default:
            return done(WinCheckAnswer::eKIND::unknown);
    }
    // A position one move before a winnable one is winnable too, so the lost ones are the latest of the
    // list: the fewest undos back to a win are found by halving. The oldest first: when it is lost, none is
    // winnable.
    size_t lost = 0;
    size_t won = _history.size() - 1;
    if (won == 0) return done(WinCheckAnswer::eKIND::lost_for_good);
    switch (solve(won)) {
        case eSOLVE_RESULT::won:
            break;
        case eSOLVE_RESULT::lost:
            return done(WinCheckAnswer::eKIND::lost_for_good);
        default:
            return done(WinCheckAnswer::eKIND::lost_how_far);
    }
    while (won - lost > 1) {
        const size_t middle = lost + (won - lost) / 2;
        switch (solve(middle)) {
            case eSOLVE_RESULT::won:
                won = middle;
                break;
            case eSOLVE_RESULT::lost:
                lost = middle;
                break;
            default:
                return done(WinCheckAnswer::eKIND::lost_how_far);
        }
    }
    return done(WinCheckAnswer::eKIND::lost, static_cast<int>(won));
}

WinCheck::~WinCheck() {
    {
        std::lock_guard lock(mMutex);
        mQuit = true;
        mQuestion.reset();
    }
    mStop = true;
    mWake.notify_one();
    if (mThread.joinable()) mThread.join();
}

uint64_t WinCheck::Ask(std::vector<SolverTable> _history, int _drawCount) {
    uint64_t id = 0;
    {
        std::lock_guard lock(mMutex);
        id = ++mLastId;
        mQuestion = Question{id, std::move(_history), _drawCount};
        mAnswer.reset();
        // The one under way is for an older question.
        if (mWorkingOn != 0) mStop = true;
    }
    if (!mThread.joinable()) mThread = std::thread([this] { Work(); });
    mWake.notify_one();
    return id;
}

void WinCheck::Cancel() {
    std::lock_guard lock(mMutex);
    ++mLastId;
    mQuestion.reset();
    mAnswer.reset();
    if (mWorkingOn != 0) mStop = true;
}

std::optional<std::pair<uint64_t, WinCheckAnswer>> WinCheck::TakeAnswer() {
    // The worker holds the lock only to pass a question or an answer: when it has it, the next frame asks
    // again.
    std::unique_lock lock(mMutex, std::try_to_lock);
    if (!lock.owns_lock() || !mAnswer) return std::nullopt;
    auto answer = std::move(mAnswer);
    mAnswer.reset();
    return answer;
}

bool WinCheck::IsBusy() const {
    std::lock_guard lock(mMutex);
    return mQuestion.has_value() || mWorkingOn != 0;
}

void WinCheck::Work() {
    std::unique_lock lock(mMutex);
    for (;;) {
        mWake.wait(lock, [this] { return mQuit || mQuestion.has_value(); });
        if (mQuit) return;
        Question question = std::move(*mQuestion);
        mQuestion.reset();
        mWorkingOn = question.id;
        mStop = false;
        lock.unlock();
        const WinCheckAnswer answer = Answer(question.history, question.drawCount, &mStop);
        lock.lock();
        mWorkingOn = 0;
        // A newer question, or a cancel, leaves this answer unwanted.
        if (!mQuit && question.id == mLastId) mAnswer = std::make_pair(question.id, answer);
    }
}
