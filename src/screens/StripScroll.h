// A horizontal scroll view for the town and the stage strip: drag, fling with inertia, elastic ends.
#pragma once

#include <functional>
#include <limits>
#include <optional>

#include "engine/Node.h"

class StripScroll : public engine::Node {
public:
    // The speed that remains after one second of free movement (as a fraction).
    static constexpr float DECELERATION_RATE = 0.135f;
    // How long the strip takes to spring back inside its range after overshooting, in seconds.
    static constexpr float ELASTICITY = 0.1f;

    explicit StripScroll(std::string _name = "Scroll") : Node(std::move(_name)) {}
    std::string_view TypeName() const override { return "StripScroll"; }

    // The strip it moves; its horizontal position is the scroll position.
    void SetContent(engine::Node* _content) { mContent = _content; }
    engine::Node* Content() const { return mContent.Get(); }
    // The range the position may rest in (it may overshoot while dragged).
    void SetRange(float _min, float _max);
    float MinX() const { return mMinX; }
    float MaxX() const { return mMaxX; }

    float GetX() const;
    // Moves the strip; tells the value listener when it moved.
    void SetX(float _x);
    engine::Vec2 Velocity() const { return {mVelocity, 0}; }
    void StopMovement() {
        mVelocity = 0;
        mWheelTarget.reset();
    }
    // Lets the strip coast from _v units per second, as after a fling.
    void SetVelocity(float _v) { mVelocity = _v; }
    bool IsDragging() const { return mDragging; }
    // A notch of the mouse wheel moves the strip _step units, gliding there. _whole: only whole
    // steps, to positions that are multiples of _step (a touchpad's fractions add up first), and
    // the wheel never takes the strip above _maxX.
    void SetWheelStep(float _step, bool _whole = false, float _maxX = std::numeric_limits<float>::infinity());
    static constexpr float DEFAULT_WHEEL_STEP = 200;
    // What the wheel does, _notches on (> 0) or back (< 0); the arrow keys of the town use it too.
    void MoveOnward(float _notches);

    std::function<void()> mOnValueChanged;
    std::function<void()> mOnBeginDrag;
    std::function<void()> mOnEndDrag;

protected:
    void OnCreate() override;
    void Update() override;
    void OnBeginDrag(const engine::PointerEvent& _e) override;
    void OnDrag(const engine::PointerEvent& _e) override;
    void OnEndDrag(const engine::PointerEvent& _e) override;
    // Down or right moves on along the strip (the content to the left), up or left back.
    void OnWheel(const engine::PointerEvent& _e, engine::Vec2 _notches) override;
    void OnDisable() override;

private:
    float RubberBand(float _overshoot) const;
    float ToLocalDx(float _worldDx) const;

    engine::Weak<engine::Node> mContent;
    float mMinX = 0, mMaxX = 0;
    float mVelocity = 0;
    bool mDragging = false;
    float mDragStartX = 0;
    float mDragAccum = 0;
    float mLastX = 0;
    float mWheelStep = DEFAULT_WHEEL_STEP;
    bool mWheelWhole = false;
    float mWheelMaxX = std::numeric_limits<float>::infinity();
    float mWheelNotches = 0;
    std::optional<float> mWheelTarget;
};
