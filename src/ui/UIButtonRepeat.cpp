// Hold-to-repeat.
#include "ui/UIButtonRepeat.h"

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
    co_await engine::RealSeconds(DELAY_TIME);
    while (IsHeld()) {
        mIsRepeating = true;
        mRepeatedThisPress = true;
        InvokeClick();
        co_await engine::RealSeconds(REPEAT_TIME);
    }
}
