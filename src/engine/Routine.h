// Timed sequences: C++20 coroutines that wait between their steps for frames, seconds or conditions.
//
//   engine::Routine Card::ProcessFlip() {
//       for (int i = 0; i < 6; ++i) { SetRotation(-18.f * i); co_await engine::NextFrame(); }
//       co_await engine::Seconds(0.5f);    // game time, follows the time scale
//       co_await ProcessSettle();          // runs another sequence to its end
//   }
//   StartRoutine(ProcessFlip());
//
// A sequence belongs to the node that started it: it is stepped once per frame while the node is
// active, and it ends (its frame destroyed, never resumed) when it is stopped, when the node is
// deactivated or when the node is destroyed.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Routine;

namespace routine_detail {

enum class WaitKind { None, Frames, ScaledTime, RealTime, Condition, EndOfFrame, Child };

struct Wait {
    WaitKind kind = WaitKind::None;
    int64_t frame = 0;  // the first frame at which the wait may end
    double until = 0;   // for the two time waits
    std::function<bool()> condition;
};

struct Promise;
using Handle = std::coroutine_handle<Promise>;

struct Promise {
    Wait wait;
    std::unique_ptr<Routine> child;
    std::exception_ptr error;

    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    // co_await on another sequence runs it as a part of this one.
    auto await_transform(Routine&& _child);
    template <class Awaitable>
    Awaitable&& await_transform(Awaitable&& _awaitable) {
        return std::forward<Awaitable>(_awaitable);
    }
};

// The frame loop's phase, so that a wait begun during the end-of-frame work goes to the next frame.
int64_t CurrentFrame();
bool InEndOfFrame();

}  // namespace routine_detail

class Routine {
public:
    using promise_type = routine_detail::Promise;

    Routine() = default;
    explicit Routine(routine_detail::Handle _handle) : mHandle(_handle) {}
    Routine(Routine&& _other) noexcept : mHandle(std::exchange(_other.mHandle, {})) {}
    Routine& operator=(Routine&& _other) noexcept {
        if (this != &_other) {
            Reset();
            mHandle = std::exchange(_other.mHandle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(mHandle); }
    bool Done() const { return !mHandle || mHandle.done(); }
    // Runs the sequence up to its next wait when that wait is over; true while it goes on.
    // The scaled and real times are the frame loop's, passed in so the check is cheap.
    bool Step(double _scaledTime, double _realTime, bool _endOfFrame);
    // Runs the first part of the sequence at once, as a sequence does when it is started.
    bool Begin();
    void Reset() {
        if (mHandle) {
            mHandle.destroy();
            mHandle = {};
        }
    }

private:
    bool Resume();
    bool Ready(double _scaledTime, double _realTime, bool _endOfFrame);

    routine_detail::Handle mHandle;
};

// --- what a sequence can wait for -------------------------------------------------------------

struct FrameAwaiter {
    int frames;
    bool await_ready() const noexcept { return false; }
    void await_suspend(routine_detail::Handle _h) const;
    void await_resume() const noexcept {}
};

struct TimeAwaiter {
    double seconds;
    bool real;
    bool await_ready() const noexcept { return false; }
    void await_suspend(routine_detail::Handle _h) const;
    void await_resume() const noexcept {}
};

struct ConditionAwaiter {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(routine_detail::Handle _h);
    void await_resume() const noexcept {}
};

struct EndOfFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(routine_detail::Handle _h) const;
    void await_resume() const noexcept {}
};

// The next frame.
inline FrameAwaiter NextFrame() {
    return {1};
}
// _n frames from now (at least one).
inline FrameAwaiter Frames(int _n) {
    return {_n < 1 ? 1 : _n};
}
// Seconds of game time, which follows the time scale.
inline TimeAwaiter Seconds(double _seconds) {
    return {_seconds, false};
}
// Seconds of real time, whatever the time scale.
inline TimeAwaiter RealSeconds(double _seconds) {
    return {_seconds, true};
}
// Until the condition holds; it is checked once a frame from the next frame on.
inline ConditionAwaiter Until(std::function<bool()> _condition) {
    return {std::move(_condition)};
}
// The end-of-frame work of this frame (after every update and sequence, before drawing).
inline EndOfFrameAwaiter EndOfFrame() {
    return {};
}

namespace routine_detail {

struct ChildAwaiter {
    Promise* parent;
    Routine child;
    bool await_ready() { return !child.Begin(); }
    void await_suspend(Handle) {
        parent->wait.kind = WaitKind::Child;
        parent->child = std::make_unique<Routine>(std::move(child));
    }
    void await_resume() const noexcept {}
};

inline Routine Promise::get_return_object() {
    return Routine(Handle::from_promise(*this));
}

inline auto Promise::await_transform(Routine&& _child) {
    return ChildAwaiter{this, std::move(_child)};
}

}  // namespace routine_detail

}  // namespace engine
