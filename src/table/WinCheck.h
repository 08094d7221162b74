// "Can this still be won?": the solver asked on a thread of its own, so that the table never waits for
// it, about the position on the table and, when that one is lost, about those the undo list leads back
// to, for the fewest undos that reach a winnable one.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "solver/Solver.h"

struct WinCheckAnswer {
    enum class eKIND : uint8_t {
        won = 0,        // the position can still be won
        lost = 1,       // no win from here: `undo` undos lead back to a winnable position
        lost_for_good,  // no win from here, nor from any position the undo list leads back to
        lost_how_far,   // no win from here; which earlier position is winnable was too hard to tell
        unknown,        // too hard to tell within the budget
        max
    };
    eKIND kind = eKIND::unknown;
    int undo = 0;
    // The time the answer took.
    double seconds = 0;
};

class WinCheck {
public:
    // At most this much of the clock and of memory for one question, earlier positions included.
    static constexpr double BUDGET_SECONDS = 2.0;
    static constexpr size_t BUDGET_BYTES = size_t{64} << 20;

    // _history[0] is the position now, _history[k] the one k undos back. Runs on the calling thread.
    static WinCheckAnswer Answer(const std::vector<SolverTable>& _history, int _drawCount,
                                 const std::atomic<bool>* _stop = nullptr);

    WinCheck() = default;
    // Stops a solve under way and waits the moment it takes to end.
    ~WinCheck();
    WinCheck(const WinCheck&) = delete;
    WinCheck& operator=(const WinCheck&) = delete;

    // Asks on the worker thread; a question still running is stopped and its answer dropped. The number of
    // the question, which its answer carries.
    uint64_t Ask(std::vector<SolverTable> _history, int _drawCount);
    // Stops the question running, if any; no answer comes for it.
    void Cancel();
    // The answer of the latest question once it is there, and only once; never waits for the solver.
    std::optional<std::pair<uint64_t, WinCheckAnswer>> TakeAnswer();
    // A question is being worked on.
    bool IsBusy() const;

private:
    struct Question {
        uint64_t id = 0;
        std::vector<SolverTable> history;
        int drawCount = 1;
    };
    void Work();

    mutable std::mutex mMutex;
    std::condition_variable mWake;
    std::optional<Question> mQuestion;
    std::optional<std::pair<uint64_t, WinCheckAnswer>> mAnswer;
    uint64_t mLastId = 0;
    uint64_t mWorkingOn = 0;
    bool mQuit = false;
    // Set to stop the solve under way: a newer question, a cancel, or the end.
    std::atomic<bool> mStop{false};
    std::thread mThread;
};
