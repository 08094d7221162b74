// How a test double of a platform service answers: its outcome and when the answer comes.
#pragma once

#include <functional>
#include <vector>

enum class FakeOutcome {
    succeed,
    fail,     // the service reports an error
    refuse,   // the player or the service declines (a cancelled sign-in, say)
    offline,  // the service cannot be reached
};

// Answers the doubles owe: by default each comes in the next frame; with a delay after that many
// real seconds; held answers wait until the test releases them (late answers, in any order).
class FakeAnswers {
public:
    void SetDelay(double _seconds) { mDelay = _seconds; }
    void SetHeld(bool _held) { mHeld = _held; }
    size_t HeldCount() const { return mWaiting.size(); }
    // Delivers every held answer, oldest first (each in the next frame).
    void ReleaseAll();
    void ReleaseOldest();
    void Answer(std::function<void()> _answer);

private:
    double mDelay = 0;
    bool mHeld = false;
    std::vector<std::function<void()>> mWaiting;
};
