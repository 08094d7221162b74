// Delivery of the test doubles' answers.
#include "harness/FakeReply.h"

#include "platform/ServiceCall.h"

void FakeAnswers::Answer(std::function<void()> _answer) {
    if (mHeld) {
        mWaiting.push_back(std::move(_answer));
        return;
    }
    ServiceCall::Later(std::move(_answer), mDelay);
}

void FakeAnswers::ReleaseAll() {
    auto waiting = std::move(mWaiting);
    mWaiting.clear();
    for (auto& answer : waiting) ServiceCall::Later(std::move(answer));
}

void FakeAnswers::ReleaseOldest() {
    if (mWaiting.empty()) return;
    auto answer = std::move(mWaiting.front());
    mWaiting.erase(mWaiting.begin());
    ServiceCall::Later(std::move(answer));
}
