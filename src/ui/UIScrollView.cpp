// The scroll view.
#include "ui/UIScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/Clock.h"

namespace {

// How much of a frame's drag speed the fling keeps (smooths a jittery last frame).
constexpr float FLING_SMOOTHING = 0.5f;

float RubberDelta(float _over, float _viewSize) {
    if (_viewSize <= 0) return 0;
    const float sign = _over < 0 ? -1.f : 1.f;
    return (1.f - 1.f / (std::fabs(_over) * UIScrollView::RUBBER_FACTOR / _viewSize + 1.f)) * _viewSize *
           sign;
}

// A critically damped spring towards _target (the classic smooth-damp step).
float SmoothDamp(float _current, float _target, float& _velocity, float _smoothTime, float _dt) {
    const float omega = 2.f / _smoothTime;
    const float x = omega * _dt;
    const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = _current - _target;
    const float temp = (_velocity + omega * change) * _dt;
    _velocity = (_velocity - omega * temp) * decay;
    return _target + (change + temp) * decay;
}

}  // namespace

float GlideToward(float _from, float _to, float _dt) {
    // Most of the way in a few frames, and never slower than a steady pace, so it arrives.
    constexpr float CATCH_UP_PER_SECOND = 14.f;
    constexpr float MIN_SPEED = 600.f;
    // A strip that recycles its buttons moves one of them a frame at most.
    constexpr float MAX_SPEED = 4000.f;
    const float left = _to - _from;
    const float step = std::clamp(std::fabs(left) * CATCH_UP_PER_SECOND, MIN_SPEED, MAX_SPEED) * _dt;
    if (std::fabs(left) <= step) return _to;
    return _from + (left < 0 ? -step : step);
}

UIScrollView::UIScrollView(std::string _name, bool _vertical) : Node(std::move(_name)), mVertical(_vertical) {
    SetTouchable(true);
    SetTouchHandlers(engine::TOUCH_DRAG | engine::TOUCH_WHEEL);
    SetClipChildren(true);
}

void UIScrollView::OnCreate() {
    mContent = AddChild<engine::Node>("Content");
    Place();
}

void UIScrollView::OnDestroy() {
    OnBeginDragCallback = nullptr;
    OnEndDragCallback = nullptr;
    mOnValueChanged.clear();
}

void UIScrollView::SetContentSize(engine::Vec2 _size) {
    mContentSize = _size;
    if (mContent != nullptr) mContent->SetSize(_size);
}

float UIScrollView::MaxScroll() const {
    const float view = Axis(Size());
    return std::max(0.f, Axis(mContentSize) - view);
}

// Vertical positions run 0..max (content up), horizontal ones -max..0 (content left).
float UIScrollView::Lower() const {
    return mVertical ? 0.f : -MaxScroll();
}
float UIScrollView::Upper() const {
    return mVertical ? MaxScroll() : 0.f;
}

void UIScrollView::SetContentPos(engine::Vec2 _pos) {
    mPos = _pos;
    mVelocity = {};
    mWheelTarget.reset();
    Place();
}

void UIScrollView::SetEnabled(bool _enabled) {
    mEnabled = _enabled;
    if (!_enabled) {
        mVelocity = {};
        mWheelTarget.reset();
        mDragging = false;
        IsDraging = false;
    }
}

void UIScrollView::Place() {
    if (mContent == nullptr) return;
    const engine::Rect view = LocalRect();
    const engine::Vec2 origin = mVertical ? engine::Vec2{view.x + view.w * 0.5f, view.y + view.h}
                                          : engine::Vec2{view.x, view.y + view.h};
    mContent->SetPosition(origin + mPos);
}

void UIScrollView::AddOnValueChanged(const void* _owner, std::function<void(engine::Vec2)> _listener) {
    RemoveOnValueChanged(_owner);
    mOnValueChanged.push_back({_owner, std::move(_listener)});
}

void UIScrollView::RemoveOnValueChanged(const void* _owner) {
    std::erase_if(mOnValueChanged, [_owner](const Listener& _l) { return _l.owner == _owner; });
}

void UIScrollView::OnBeginDrag(const engine::PointerEvent& _e) {
    if (!mEnabled) return;
    mDragging = true;
    mVelocity = {};
    mWheelTarget.reset();
    mFlingVelocity = 0;
    mDragStartPointer = Axis(ToLocal(_e.world));
    mDragStartPos = Axis(mPos);
    mDragPos = mDragStartPos;
    IsDraging = true;
    if (OnBeginDragCallback) OnBeginDragCallback();
}

void UIScrollView::OnDrag(const engine::PointerEvent& _e) {
    if (!mDragging) return;
    IsDraging = true;
    float target = mDragStartPos + Axis(ToLocal(_e.world)) - mDragStartPointer;
    // Past an end the content follows the finger less and less.
    const float view = Axis(Size());
    if (target < Lower()) target = Lower() + RubberDelta(target - Lower(), view);
    if (target > Upper()) target = Upper() + RubberDelta(target - Upper(), view);
    mDragPos = target;
}

void UIScrollView::OnEndDrag(const engine::PointerEvent&) {
    if (!mDragging) return;
    mDragging = false;
    IsDraging = false;
    // The fling carries on from the drag's last speed.
    if (mVertical) {
        mVelocity = {0, mFlingVelocity};
    } else {
        mVelocity = {mFlingVelocity, 0};
    }
    if (OnEndDragCallback) OnEndDragCallback();
}

void UIScrollView::OnWheel(const engine::PointerEvent&, engine::Vec2 _notches) {
    if (!mEnabled || mDragging) return;
    const float onward = _notches.x - _notches.y;
    const float from = mWheelTarget.value_or(Axis(mPos));
    const float step = onward * WHEEL_STEP * (mVertical ? 1.f : -1.f);
    mWheelTarget = std::clamp(from + step, Lower(), Upper());
}

void UIScrollView::LateUpdate() {
    const float dt = engine::Clock::Main().UnscaledDeltaTime();
    if (mEnabled && dt > 0) {
        float pos = Axis(mPos);
        float velocity = Axis(mVelocity);
        if (mDragging) {
            const float frameVelocity = (mDragPos - pos) / dt;
            mFlingVelocity = mFlingVelocity + (frameVelocity - mFlingVelocity) * FLING_SMOOTHING;
            if (mDragPos == pos) mFlingVelocity *= FLING_SMOOTHING;
            velocity = frameVelocity;
            pos = mDragPos;
        } else if (mWheelTarget) {
            const float before = pos;
            pos = GlideToward(pos, *mWheelTarget, dt);
            velocity = (pos - before) / dt;
            if (pos == *mWheelTarget) {
                mWheelTarget.reset();
                velocity = 0;
            }
        } else if (pos < Lower() || pos > Upper()) {
            const float bound = pos < Lower() ? Lower() : Upper();
            const float before = pos;
            float springVelocity = mInertia ? velocity : 0.f;
            pos = SmoothDamp(pos, bound, springVelocity, ELASTICITY, dt);
            if (std::fabs(pos - bound) < 0.5f) {
                pos = bound;
                springVelocity = 0;
            }
            // The reported velocity is the movement's own, so listeners see the direction.
            velocity = pos == before ? 0.f : (pos - before) / dt;
            if (pos == bound) velocity = springVelocity;
        } else if (mInertia && velocity != 0) {
            velocity *= std::pow(DECELERATION_RATE, dt);
            if (std::fabs(velocity) < STOP_SPEED) velocity = 0;
            pos += velocity * dt;
        } else {
            velocity = 0;
        }
        if (mVertical) {
            mPos.y = pos;
            mVelocity = {0, velocity};
        } else {
            mPos.x = pos;
            mVelocity = {velocity, 0};
        }
    }
    Place();
    if (mPos == mLastPos) return;
    mLastPos = mPos;
    engine::Node::MarkDirty();
    const auto listeners = mOnValueChanged;
    for (const auto& listener : listeners) listener.fn(mPos);
}
