// The one clock of the game: frame time with its scale, real time since start-up, and the local wall clock.
#pragma once

#include <cstdint>

namespace engine {

// The local wall clock counts ticks of 100 ns since 0001-01-01 00:00 in local time.
inline constexpr int64_t TICKS_PER_SECOND = 10'000'000;
inline constexpr int64_t TICKS_PER_DAY = TICKS_PER_SECOND * 86'400;
// Ticks from 0001-01-01 to 1970-01-01.
inline constexpr int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;

class Clock {
public:
    enum class Mode {
        Real,   // frame times are measured, the wall clock follows the system's
        Fixed,  // every frame lasts exactly 1/60 s and the wall clock moves with the frames
    };

    static Clock& Main();

    void SetMode(Mode _mode);
    Mode GetMode() const { return mMode; }

    // Local wall clock.
    int64_t LocalTicks() const;
    // Sets the wall clock to a moment; it keeps running from there.
    void SetLocalTicks(int64_t _ticks);
    // Moves the wall clock (only the wall clock) forward by some seconds, or back when negative.
    void AdvanceLocal(double _seconds);

    // Frame time.
    double RealTimeSinceStartup() const { return mRealTime; }
    double Time() const { return mScaledTime; }
    double UnscaledTime() const { return mRealTime; }
    float DeltaTime() const { return mDeltaTime * mTimeScale; }
    float UnscaledDeltaTime() const { return mDeltaTime; }
    float TimeScale() const { return mTimeScale; }
    void SetTimeScale(float _scale) { mTimeScale = _scale < 0.f ? 0.f : _scale; }
    int64_t FrameCount() const { return mFrameCount; }

    // Called by the frame loop once per frame; in Fixed mode the argument is ignored.
    void BeginFrame(double _measuredSeconds);
    // Starts over at time zero (the test harness does this for every test).
    void Reset(Mode _mode);

    static int64_t SystemLocalTicks();

    static constexpr double FIXED_STEP = 1.0 / 60.0;
    // A frame measured longer than this counts as this long, so a stall never makes a jump in
    // game time (real time since start-up keeps to the wall clock).
    static constexpr double MAX_STEP = 0.1;

private:
    Mode mMode = Mode::Real;
    double mRealTime = 0;
    double mScaledTime = 0;
    float mDeltaTime = 0;
    float mTimeScale = 1;
    int64_t mFrameCount = 0;
    // Real mode: wall clock = system + offset. Fixed mode: wall clock = base + elapsed frames.
    int64_t mOffsetTicks = 0;
    int64_t mBaseTicks = 0;
    double mFixedElapsed = 0;
};

}  // namespace engine
