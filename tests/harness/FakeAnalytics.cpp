// The analytics double's readiness answer.
#include "harness/FakeAnalytics.h"

void FakeAnalytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> _onDone) {
    const DependencyStatus status =
        mOutcome == FakeOutcome::succeed ? DependencyStatus::available : DependencyStatus::unavailable_other;
    mAnswers.Answer([status, done = std::move(_onDone)] {
        if (done) done(status);
    });
}
