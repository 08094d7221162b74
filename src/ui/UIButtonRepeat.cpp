// Hold-to-repeat.
#include "ui/UIButtonRepeat.h"

#include "engine/Clock.h"

namespace {
// Less than a microsecond early counts as on time.
constexpr double TIME_SLACK = 1e-6;
}  // namespace

void UIButtonRepeat::OnPointerDown(const engine::PointerEvent& _e) {
    UIButton::OnPointerDown(_e);
    if (!IsInteractable()) return;
    mIsRepeating = false;
    mRepeatedThisPress = false;
    if (mRepeatRoutine != 0) StopRoutine(mRepeatRoutine);
    mRepeatRoutine = StartRoutine(ProcessRepeat());
}

void UIButtonRepeat::OnPointerUp(const engine::PointerEvent& _e) {
    UIButton::OnPointerUp(_e);
    Stop();
}

void UIButtonRepeat::OnDisable() {
    UIButton::OnDisable();
    Stop();
}

void UIButtonRepeat::Stop() {
    if (mRepeatRoutine != 0) StopRoutine(mRepeatRoutine);
    mRepeatRoutine = 0;
    const bool wasRepeating = mIsRepeating;
    mIsRepeating = false;
    if (wasRepeating && mOnRepeatFinishCallback) mOnRepeatFinishCallback();
}

void UIButtonRepeat::OnButtonClick() {
    // The release that ends a repeat arrives as a click too; the repeat already did its work.
    if (mIsRepeating || mRepeatedThisPress) {
        mRepeatedThisPress = false;
        return;
    }
    UIButton::OnButtonClick();
    if (mOnRepeatFinishCallback) mOnRepeatFinishCallback();
}

engine::Routine UIButtonRepeat::ProcessRepeat() {
    // The repeats keep to their times from the press, whatever the frame steps add up to.
    const auto now = [] { return engine::Clock::Main().RealTimeSinceStartup(); };
    double next = now() + DELAY_TIME;
    co_await engine::RealSeconds(next - now() - TIME_SLACK);
    while (IsHeld()) {
        mIsRepeating = true;
        mRepeatedThisPress = true;
        InvokeClick();
        next += REPEAT_TIME;
        co_await engine::RealSeconds(next - now() - TIME_SLACK);
    }
}
