// A horizontal scroll view for the town and the stage strip.
#include "screens/StripScroll.h"

#include <algorithm>
#include <cmath>

#include "engine/Clock.h"
#include "ui/UIScrollView.h"

void StripScroll::OnCreate() {
    SetTouchable(true);
    SetTouchHandlers(engine::TOUCH_DRAG | engine::TOUCH_WHEEL);
}

void StripScroll::SetWheelStep(float _step, bool _whole, float _maxX) {
    mWheelStep = _step;
    mWheelWhole = _whole;
    mWheelMaxX = _maxX;
}

void StripScroll::OnWheel(const engine::PointerEvent&, engine::Vec2 _notches) {
    MoveOnward(_notches.x - _notches.y);
}

void StripScroll::MoveOnward(float _notches) {
    if (mDragging || !mContent) return;
    float onward = _notches;
    float target = mWheelTarget.value_or(GetX());
    if (mWheelWhole) {
        mWheelNotches += onward;
        onward = std::trunc(mWheelNotches);
        mWheelNotches -= onward;
        if (onward == 0) return;
        target = std::round(target / mWheelStep) * mWheelStep;
    }
    mVelocity = 0;
    mWheelTarget = std::clamp(target - onward * mWheelStep, mMinX, std::min(mMaxX, mWheelMaxX));
}

void StripScroll::SetRange(float _min, float _max) {
    mMinX = std::min(_min, _max);
    mMaxX = std::max(_min, _max);
}

float StripScroll::GetX() const {
    return mContent ? mContent->Position().x : 0.f;
}

void StripScroll::SetX(float _x) {
    if (!mContent) return;
    const engine::Vec2 p = mContent->Position();
    if (p.x == _x) return;
    mContent->SetPosition(_x, p.y);
    if (mOnValueChanged) mOnValueChanged();
}

float StripScroll::ToLocalDx(float _worldDx) const {
    const auto world = WorldTransform();
    const float unitsPerWorld =
        1.f / std::max(1e-6f, std::abs(world.Apply({1, 0}).x - world.Apply({0, 0}).x));
    return _worldDx * unitsPerWorld;
}

float StripScroll::RubberBand(float _overshoot) const {
    // Past an end the strip follows the finger ever more slowly, as a stretched band would.
    const float view = std::max(1.f, Size().x);
    return (1 - 1 / (std::abs(_overshoot) * 0.55f / view + 1)) * view * (_overshoot < 0 ? -1.f : 1.f);
}

void StripScroll::OnBeginDrag(const engine::PointerEvent&) {
    mDragging = true;
    mVelocity = 0;
    mWheelTarget.reset();
    mDragStartX = GetX();
    mDragAccum = 0;
    mLastX = GetX();
    if (mOnBeginDrag) mOnBeginDrag();
}

void StripScroll::OnDrag(const engine::PointerEvent& _e) {
    if (!mDragging) return;
    mDragAccum += ToLocalDx(_e.deltaWorld.x);
    float x = mDragStartX + mDragAccum;
    if (x > mMaxX) x = mMaxX + RubberBand(x - mMaxX);
    if (x < mMinX) x = mMinX + RubberBand(x - mMinX);
    SetX(x);
}

void StripScroll::OnEndDrag(const engine::PointerEvent&) {
    mDragging = false;
    if (mOnEndDrag) mOnEndDrag();
}

void StripScroll::OnDisable() {
    mDragging = false;
    mVelocity = 0;
    mWheelTarget.reset();
}

void StripScroll::Update() {
    if (!mContent) return;
    const float dt = static_cast<float>(engine::Clock::Main().UnscaledDeltaTime());
    if (dt <= 0) return;
    float x = GetX();
    if (mDragging) {
        // The release speed follows the finger, smoothed over a few frames.
        const float now = (x - mLastX) / dt;
        mVelocity += (now - mVelocity) * std::min(1.f, dt * 10);
        mLastX = x;
        return;
    }
    if (mWheelTarget) {
        // The speed is the glide's own, so listeners see where it goes; it is 0 on arrival.
        const float target = *mWheelTarget;
        const float next = GlideToward(x, target, dt);
        if (next == target) {
            mWheelTarget.reset();
            mVelocity = 0;
        } else {
            mVelocity = (next - x) / dt;
        }
        SetX(next);
        return;
    }
    const float bound = x > mMaxX ? mMaxX : x < mMinX ? mMinX : x;
    if (bound != x) {
        // Spring back inside the range.
        const float next = bound + (x - bound) * std::exp(-dt / ELASTICITY * 3);
        mVelocity = 0;
        SetX(std::abs(next - bound) < 0.5f ? bound : next);
        return;
    }
    if (mVelocity == 0) return;
    mVelocity *= std::pow(DECELERATION_RATE, dt);
    if (std::abs(mVelocity) < 1) mVelocity = 0;
    SetX(std::clamp(x + mVelocity * dt, mMinX - Size().x * 0.25f, mMaxX + Size().x * 0.25f));
}
