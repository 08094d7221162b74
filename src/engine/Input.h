// One pointer (mouse or touch) and the back key, routed to the topmost node that takes touches;
// the mouse wheel, routed to the nearest node under the pointer that scrolls; the keys pressed.
#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/Keys.h"
#include "engine/Math2D.h"
#include "engine/Node.h"

namespace engine {

class Input {
public:
    static Input& Main();

    // --- fed by the platform back end (or by automation), in render pixels ---
    void PointerDown(Vec2 _render);
    void PointerMove(Vec2 _render);
    void PointerUp(Vec2 _render);
    void BackKey() { mBackPending = true; }
    // Wheel turns at a pointer position: y > 0 away from the player (up), x > 0 to the right, in
    // notches (a touchpad gives fractions).
    void Wheel(Vec2 _render, Vec2 _notches);
    // A key other than the back key (the engine keeps the window's own keys).
    void KeyDown(KeyPress _key) { mKeysPending.push_back(_key); }

    // --- the frame loop ---
    // Routes what happened since the last frame to the nodes under _root.
    void Dispatch(Node& _root, const std::function<Vec2(Vec2)>& _renderToWorld);
    void EndFrame();

    // --- what game code asks ---
    bool BackKeyDown() const { return mBackThisFrame; }
    bool PressedThisFrame() const { return mPressedThisFrame; }
    bool IsPressed() const { return mDown; }
    Vec2 PointerWorld() const { return mWorld; }
    bool IsDragging() const { return mDragging; }
    // The keys pressed since the last frame, in order.
    const std::vector<KeyPress>& KeysThisFrame() const { return mKeysThisFrame; }

    // Pixels a press must move before it counts as a drag (in window pixels).
    int DragThreshold() const { return mDragThreshold; }
    void SetDragThreshold(int _pixels) { mDragThreshold = _pixels; }
    // Output pixels per render pixel (the threshold is measured on the screen).
    void SetOutputScale(float _scale) { mOutputScale = _scale; }

    // The topmost touchable node at a world position, or null.
    static Node* HitTest(Node& _root, Vec2 _world);
    // The nearest node at or above _node that answers _handler.
    static Node* HandlerFor(Node* _node, uint8_t _handler);

    // Forgets the pointer (scene changes, tests).
    void Reset();

    // Told of every press before it is routed to a node, so a listener can clear the way (the
    // table ends a hint at the touch, and the touch then reaches what lies under the finger).
    int AddPressListener(std::function<void(Vec2 _world)> _listener);
    void RemovePressListener(int _id);

    static constexpr int DEFAULT_DRAG_THRESHOLD = 10;

private:
    struct Event {
        enum Kind { Down, Move, Up, Wheel } kind;
        Vec2 render;
        Vec2 notches;
    };
    void Handle(Node& _root, const Event& _event, const std::function<Vec2(Vec2)>& _toWorld);
    PointerEvent MakeEvent(Vec2 _render, Vec2 _world) const;

    std::vector<Event> mQueue;
    std::vector<KeyPress> mKeysPending;
    std::vector<KeyPress> mKeysThisFrame;
    bool mBackPending = false;
    bool mBackThisFrame = false;
    bool mPressedThisFrame = false;
    bool mDown = false;
    bool mDragging = false;
    bool mClickEligible = false;
    Vec2 mPressRender, mPressWorld, mWorld, mLastWorld;
    Weak<Node> mPressTarget;
    Weak<Node> mClickTarget;
    Weak<Node> mDragTarget;
    int mDragThreshold = DEFAULT_DRAG_THRESHOLD;
    float mOutputScale = 1;
    std::vector<std::pair<int, std::function<void(Vec2)>>> mPressListeners;
    int mNextPressListener = 0;
};

}  // namespace engine
