// The one clock of the game.
#include "engine/Clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

namespace engine {

Clock& Clock::Main() {
    static Clock clock;
    return clock;
}

int64_t Clock::SystemLocalTicks() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const int64_t micros = duration_cast<microseconds>(now.time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(micros / 1'000'000);
    std::tm local{};
    localtime_r(&seconds, &local);
    const int64_t offsetSeconds = local.tm_gmtoff;
    return UNIX_EPOCH_TICKS + (micros + offsetSeconds * 1'000'000) * 10;
}

void Clock::SetMode(Mode _mode) {
    if (_mode == mMode) return;
    const int64_t now = LocalTicks();
    mMode = _mode;
    SetLocalTicks(now);
}

int64_t Clock::LocalTicks() const {
    if (mMode == Mode::Fixed) {
        return mBaseTicks + static_cast<int64_t>(std::llround(mFixedElapsed * TICKS_PER_SECOND));
    }
    return SystemLocalTicks() + mOffsetTicks;
}

void Clock::SetLocalTicks(int64_t _ticks) {
    if (mMode == Mode::Fixed) {
        mBaseTicks = _ticks;
        mFixedElapsed = 0;
    } else {
        mOffsetTicks = _ticks - SystemLocalTicks();
    }
}

void Clock::AdvanceLocal(double _seconds) {
    const auto ticks = static_cast<int64_t>(std::llround(_seconds * TICKS_PER_SECOND));
    if (mMode == Mode::Fixed) {
        mBaseTicks += ticks;
    } else {
        mOffsetTicks += ticks;
    }
}

void Clock::BeginFrame(double _measuredSeconds) {
    double step = mMode == Mode::Fixed ? FIXED_STEP : _measuredSeconds;
    if (step < 0) step = 0;
    if (step > MAX_STEP) step = MAX_STEP;
    mDeltaTime = static_cast<float>(step);
    // Real time follows the wall clock even across a stall; only the frame's step is capped.
    mRealTime += mMode == Mode::Fixed ? step : std::max(0.0, _measuredSeconds);
    mScaledTime += step * mTimeScale;
    if (mMode == Mode::Fixed) mFixedElapsed += step;
    ++mFrameCount;
}

void Clock::Reset(Mode _mode) {
    const int64_t now = SystemLocalTicks();
    *this = Clock{};
    mMode = _mode;
    SetLocalTicks(now);
}

}  // namespace engine
