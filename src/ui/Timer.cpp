// The one-second timer.
#include "ui/Timer.h"

#include <algorithm>

#include "engine/Clock.h"

namespace {
constexpr double TICK_SECONDS = 1.0;
// Less than a microsecond early counts as on time.
constexpr double TIME_SLACK = 1e-6;
}  // namespace

void Timer::OnInit() {
    StartRoutine(ProcessTick());
}

void Timer::OnDestroy() {
    Singleton<Timer>::OnDestroy();
    // The listeners belong to the run that ends with the last timer.
    if (!Exists()) mOnCallback.clear();
}

void Timer::AddListener(engine::Node* _owner, std::string_view _operation, std::function<void()> _callback) {
    const bool listed = std::any_of(mOnCallback.begin(), mOnCallback.end(), [&](const Listener& _l) {
        return _l.owner == _owner && _l.operation == _operation;
    });
    if (!listed)
        mOnCallback.push_back(
            {_owner, engine::Weak<engine::Node>(_owner), std::string(_operation), _callback});
    if (_callback) _callback();
}

void Timer::RemoveListener(const engine::Node* _owner, std::string_view _operation) {
    std::erase_if(mOnCallback,
                  [&](const Listener& _l) { return _l.owner == _owner && _l.operation == _operation; });
}

engine::Routine Timer::ProcessTick() {
    // Ticks keep to whole seconds from the start, so frame steps that do not add up exactly
    // never make the timer drift.
    double next = engine::Clock::Main().RealTimeSinceStartup();
    for (;;) {
        next += TICK_SECONDS;
        co_await engine::RealSeconds(next - engine::Clock::Main().RealTimeSinceStartup() - TIME_SLACK);
        // A copy: a listener may add or remove listeners without disturbing this tick. An owner
        // that has gone meanwhile is not called.
        const auto listeners = mOnCallback;
        for (const auto& listener : listeners) {
            if (listener.alive && listener.callback) listener.callback();
        }
    }
}
