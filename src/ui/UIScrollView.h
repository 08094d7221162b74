// A scroll view: a clipped viewport over a content node that the player drags, with inertia after a
// fling and elastic ends; it tells listeners when the content moves and callbacks when a drag
// begins and ends.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Node.h"

// One frame's step of content that the wheel sends somewhere: it eases in and arrives.
float GlideToward(float _from, float _to, float _dt);

class UIScrollView : public engine::Node {
public:
    // Unity-like feel: the velocity keeps this share per second, the ends spring back this fast.
    static constexpr float DECELERATION_RATE = 0.135f;
    static constexpr float ELASTICITY = 0.1f;
    static constexpr float RUBBER_FACTOR = 0.55f;
    static constexpr float STOP_SPEED = 1.0f;
    // A notch of the mouse wheel moves the content this far, gliding there.
    static constexpr float WHEEL_STEP = 120.0f;

    explicit UIScrollView(std::string _name = "ScrollView", bool _vertical = true);
    std::string_view TypeName() const override { return "UIScrollView"; }

    // The content node: its origin sits at the viewport's top edge (top-left corner for a
    // horizontal view); rows go down (negative y), columns right.
    engine::Node* Content() const { return mContent; }
    bool IsVertical() const { return mVertical; }
    // The content's extent along the scroll axis (and across it).
    void SetContentSize(engine::Vec2 _size);
    engine::Vec2 ContentSize() const { return mContentSize; }
    // The scroll position: y >= 0 is how far the content has moved up (vertical); x <= 0 how far
    // it has moved left (horizontal). Setting it stops any movement.
    engine::Vec2 GetContentPos() const { return mPos; }
    void SetContentPos(engine::Vec2 _pos);
    // The furthest position in bounds (0 when everything fits).
    float MaxScroll() const;
    engine::Vec2 Velocity() const { return mVelocity; }
    void StopMovement() {
        mVelocity = {};
        mWheelTarget.reset();
    }

    // A disabled view ignores drags and stands still.
    void SetEnabled(bool _enabled);
    bool IsEnabled() const { return mEnabled; }
    void SetInertia(bool _on) { mInertia = _on; }

    // Called once a frame in which the content moved, with the new position. Keyed by owner.
    void AddOnValueChanged(const void* _owner, std::function<void(engine::Vec2)> _listener);
    void RemoveOnValueChanged(const void* _owner);

    bool IsDraging = false;
    std::function<void()> OnBeginDragCallback;
    std::function<void()> OnEndDragCallback;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void LateUpdate() override;
    void OnBeginDrag(const engine::PointerEvent& _e) override;
    void OnDrag(const engine::PointerEvent& _e) override;
    void OnEndDrag(const engine::PointerEvent& _e) override;
    // Down or right moves on through the content, up or left back.
    void OnWheel(const engine::PointerEvent& _e, engine::Vec2 _notches) override;

private:
    float Axis(engine::Vec2 _v) const { return mVertical ? _v.y : _v.x; }
    // The position on the scroll axis clamped to the bounds, and how far outside it lies.
    float Lower() const;
    float Upper() const;
    void Place();

    bool mVertical;
    engine::Node* mContent = nullptr;
    engine::Vec2 mContentSize;
    engine::Vec2 mPos;
    engine::Vec2 mVelocity;
    engine::Vec2 mLastPos;
    bool mEnabled = true;
    bool mInertia = true;
    bool mDragging = false;
    float mDragStartPointer = 0;
    float mDragStartPos = 0;
    float mDragPos = 0;
    float mFlingVelocity = 0;
    // Where the wheel sends the content; it glides there (reporting its speed, as lists recycle
    // their rows by the direction of movement).
    std::optional<float> mWheelTarget;
    struct Listener {
        const void* owner;
        std::function<void(engine::Vec2)> fn;
    };
    std::vector<Listener> mOnValueChanged;
};
