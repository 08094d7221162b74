// Timed sequences.
#include "engine/Routine.h"

#include <utility>

#include "engine/Clock.h"

namespace engine {

namespace routine_detail {

namespace {
bool gInEndOfFrame = false;
int64_t gEndOfFrameWaits = 0;  // waits for the end of a frame begun since the last end-of-frame pass
}  // namespace

int64_t CurrentFrame() {
    return Clock::Main().FrameCount();
}
bool InEndOfFrame() {
    return gInEndOfFrame;
}

void SetInEndOfFrame(bool _value) {
    gInEndOfFrame = _value;
}

bool TakeEndOfFrameWaits() {
    return std::exchange(gEndOfFrameWaits, 0) > 0;
}

}  // namespace routine_detail

using routine_detail::WaitKind;

void FrameAwaiter::await_suspend(routine_detail::Handle _h) const {
    auto& wait = _h.promise().wait;
    wait = {};
    wait.kind = WaitKind::Frames;
    wait.frame = routine_detail::CurrentFrame() + frames;
}

void TimeAwaiter::await_suspend(routine_detail::Handle _h) const {
    auto& wait = _h.promise().wait;
    const Clock& clock = Clock::Main();
    wait = {};
    wait.kind = real ? WaitKind::RealTime : WaitKind::ScaledTime;
    wait.frame = routine_detail::CurrentFrame() + 1;
    wait.until = (real ? clock.RealTimeSinceStartup() : clock.Time()) + seconds;
}

void ConditionAwaiter::await_suspend(routine_detail::Handle _h) {
    auto& wait = _h.promise().wait;
    wait = {};
    wait.kind = WaitKind::Condition;
    wait.frame = routine_detail::CurrentFrame() + 1;
    wait.condition = std::move(condition);
}

void EndOfFrameAwaiter::await_suspend(routine_detail::Handle _h) const {
    auto& wait = _h.promise().wait;
    wait = {};
    wait.kind = WaitKind::EndOfFrame;
    wait.frame = routine_detail::CurrentFrame() + (routine_detail::InEndOfFrame() ? 1 : 0);
    ++routine_detail::gEndOfFrameWaits;
}

bool Routine::Resume() {
    auto& promise = mHandle.promise();
    promise.wait = {};
    promise.child.reset();
    mHandle.resume();
    if (promise.error) {
        auto error = promise.error;
        promise.error = nullptr;
        std::rethrow_exception(error);
    }
    return !mHandle.done();
}

bool Routine::Begin() {
    if (Done()) return false;
    return Resume();
}

bool Routine::Ready(double _scaledTime, double _realTime, bool _endOfFrame) {
    auto& promise = mHandle.promise();
    auto& wait = promise.wait;
    const int64_t frame = routine_detail::CurrentFrame();
    switch (wait.kind) {
        case WaitKind::None:
            return !_endOfFrame;
        case WaitKind::Frames:
            return !_endOfFrame && frame >= wait.frame;
        case WaitKind::ScaledTime:
            return !_endOfFrame && frame >= wait.frame && _scaledTime >= wait.until;
        case WaitKind::RealTime:
            return !_endOfFrame && frame >= wait.frame && _realTime >= wait.until;
        case WaitKind::Condition:
            return !_endOfFrame && frame >= wait.frame && (!wait.condition || wait.condition());
        case WaitKind::EndOfFrame:
            return _endOfFrame && frame >= wait.frame;
        case WaitKind::Child:
            // The child is stepped in place of its parent; the parent goes on when it has ended.
            return !promise.child || !promise.child->Step(_scaledTime, _realTime, _endOfFrame);
    }
    return false;
}

bool Routine::Step(double _scaledTime, double _realTime, bool _endOfFrame) {
    if (Done()) return false;
    if (!Ready(_scaledTime, _realTime, _endOfFrame)) return true;
    return Resume();
}

}  // namespace engine
