// The scene tree: named nodes that own their children, with transforms, an active flag, per-frame
// updates, timed sequences, delayed calls, touch handlers and deferred destruction.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Math2D.h"
#include "engine/Routine.h"

namespace engine {

class Node;
class DrawList;
void DestroyNow(Node* _node);

// A handle that finds out when its node is gone instead of touching freed memory.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(T* _node);  // NOLINT: a raw node converts implicitly
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Weak(const Weak<U>& _other) : mAlive(_other.mAlive), mPtr(_other.mPtr) {}

    T* Get() const { return mAlive.expired() ? nullptr : mPtr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Weak& _o) const { return Get() == _o.Get(); }
    void Reset() {
        mAlive.reset();
        mPtr = nullptr;
    }

private:
    template <class U>
    friend class Weak;
    std::weak_ptr<void> mAlive;
    T* mPtr = nullptr;
};

// A pointer event as a node receives it. Positions are in world units.
struct PointerEvent {
    Vec2 world;       // where the pointer is now
    Vec2 pressWorld;  // where it went down
    Vec2 deltaWorld;  // movement since the last event
    Vec2 screen;      // render pixels, y down
};

// What a node answers; the input routes each kind of event to the nearest node that answers it.
enum TouchHandler : uint8_t {
    TOUCH_NONE = 0,
    TOUCH_PRESS = 1,  // OnPointerDown / OnPointerUp
    TOUCH_CLICK = 2,  // OnClick
    TOUCH_DRAG = 4,   // OnBeginDrag / OnDrag / OnEndDrag
    TOUCH_WHEEL = 8,  // OnWheel
};

// Where the last frame's draw list holds what a subtree drew (relative to its parent's part of
// it), and what it was drawn under: the engine's draw walk copies an unchanged subtree's part
// instead of walking it again.
struct DrawnSpan {
    uint32_t begin = 0, end = 0;
    uint64_t frame = 0;          // the walk that last drew it
    uint64_t childrenFrame = 0;  // the walk that last drew its children one by one
    uint64_t generation = 0;     // 0: the node or one below it changed since
    Affine parent;
    float alpha = 0;
    int layer = 0;
    std::optional<Rect> clip;
};

// One delayed call, for cancelling it.
using CallId = uint64_t;

class Node {
public:
    explicit Node(std::string _name = "Node");
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // --- identity and tree ---
    const std::string& Name() const { return mName; }
    void SetName(std::string _name) { mName = std::move(_name); }
    // The class name shown by dumps and found by type in paths.
    virtual std::string_view TypeName() const { return "Node"; }

    // Makes a child of type T, attaches it as the last child, then runs its creation step.
    template <class T, class... Args>
    T* AddChild(Args&&... _args) {
        auto owned = std::make_unique<T>(std::forward<Args>(_args)...);
        T* node = owned.get();
        Adopt(std::move(owned));
        return node;
    }
    // Attaches a node made elsewhere (its creation step runs on its first attachment).
    Node* Adopt(std::unique_ptr<Node> _child);
    // Moves this node under another parent, keeping its world position when asked.
    void SetParent(Node* _parent, bool _keepWorldPosition = true);
    Node* Parent() const { return mParent; }
    const std::vector<std::unique_ptr<Node>>& Children() const { return mChildren; }
    size_t ChildCount() const { return mChildren.size(); }
    Node* ChildAt(size_t _index) const {
        return _index < mChildren.size() ? mChildren[_index].get() : nullptr;
    }
    int SiblingIndex() const;
    void SetSiblingIndex(int _index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // A descendant by names joined by '/'; '*' matches any one name.
    Node* Find(std::string_view _path) const;
    Node* FindChild(std::string_view _name) const;
    bool IsAncestorOf(const Node* _node) const;
    // Every descendant of type T, depth first, in draw order.
    template <class T>
    void CollectOfType(std::vector<T*>& _out);

    // --- transform (local to the parent; rotation in degrees, counter-clockwise) ---
    Vec2 Position() const { return mPosition; }
    void SetPosition(Vec2 _p);
    void SetPosition(float _x, float _y) { SetPosition({_x, _y}); }
    Vec2 Scale() const { return mScale; }
    void SetScale(Vec2 _s);
    void SetScale(float _s) { SetScale({_s, _s}); }
    float Rotation() const { return mRotation; }
    void SetRotation(float _degrees);
    // Size and pivot describe the node's rectangle in its own units: the pivot (0..1 on each
    // axis) is where the position lies inside it. They serve drawing, touches and layout.
    Vec2 Size() const { return mSize; }
    void SetSize(Vec2 _s);
    void SetSize(float _w, float _h) { SetSize({_w, _h}); }
    Vec2 Pivot() const { return mPivot; }
    void SetPivot(Vec2 _p);
    Rect LocalRect() const { return {-mPivot.x * mSize.x, -mPivot.y * mSize.y, mSize.x, mSize.y}; }

    Affine LocalTransform() const { return Affine::Make(mPosition, mRotation, mScale); }
    Affine WorldTransform() const;
    Vec2 WorldPosition() const { return WorldTransform().Apply({0, 0}); }
    void SetWorldPosition(Vec2 _world);
    Vec2 ToLocal(Vec2 _world) const { return WorldTransform().Inverse().Apply(_world); }
    Vec2 ToWorld(Vec2 _local) const { return WorldTransform().Apply(_local); }
    // The axis-aligned box around the node's rectangle in world units.
    Rect WorldBounds() const;

    // Anchors stretch the node's rectangle with its parent's: each edge sits at a fraction of the
    // parent's rectangle plus an offset. Without anchors the node keeps its own size and position.
    void SetAnchors(Vec2 _min, Vec2 _max, Vec2 _offsetMin = {}, Vec2 _offsetMax = {});
    void ClearAnchors();
    bool IsAnchored() const { return mAnchored; }
    Vec2 AnchorMin() const { return mAnchorMin; }
    Vec2 AnchorMax() const { return mAnchorMax; }

    // --- active flag and life ---
    bool IsActiveSelf() const { return mActive; }
    bool IsActiveInHierarchy() const;
    void SetActive(bool _active);
    // Asks for destruction at the end of the frame; the node and its children go then.
    void Destroy();
    bool IsDestroying() const { return mDestroyPending; }
    // Keeps this top-level node when scenes change.
    void DontDestroyOnLoad();
    bool SurvivesSceneLoad() const { return mSurvivesLoad; }
    // True once the application has begun to quit; never false again.
    static bool IsQuitting();
    // Moves whenever the tree's shape or an active flag changes (a node added, moved, switched or
    // destroyed): what is worked out from which nodes are active needs redoing only when it moved.
    static uint64_t ShapeChanges();

    // --- per-frame step ---
    void SetUpdateEnabled(bool _enabled) { mUpdateEnabled = _enabled; }
    bool IsUpdateEnabled() const { return mUpdateEnabled; }

    // --- timed sequences and delayed calls ---
    // Starts a sequence owned by this node; its first part runs at once. Inactive nodes start none.
    uint64_t StartRoutine(Routine _routine);
    void StopRoutine(uint64_t _id);
    void StopAllRoutines();
    bool IsRoutineRunning(uint64_t _id) const;
    size_t RoutineCount() const { return mRoutines.size(); }
    // Calls _fn after _seconds of game time (or real time), unless cancelled or the node is gone.
    CallId CallLater(double _seconds, std::function<void()> _fn, bool _realTime = false);
    void CancelCall(CallId _id);
    void CancelAllCalls();

    // --- drawing ---
    // Opacity of the node and everything under it.
    float Alpha() const { return mAlpha; }
    void SetAlpha(float _a);
    // A node with a sorting order draws its subtree in that layer; others draw in their parent's.
    void SetSortingOrder(int _order);
    void ClearSortingOrder();
    std::optional<int> SortingOrder() const { return mSortingOrder; }
    // Children are cut to this node's rectangle (axis-aligned in world space).
    void SetClipChildren(bool _clip);
    bool ClipsChildren() const { return mClipChildren; }
    // Drawables override this; world is this node's world transform, alpha the inherited opacity.
    virtual void Draw(DrawList& _list, const Affine& _world, float _alpha) const;
    // Text and the like, for dumps and checks ("" when the node shows none).
    virtual std::string DisplayText() const { return {}; }

    // --- touches ---
    // A touchable node is hit by the pointer inside its rectangle; it takes the touch even when no
    // handler answers it (that is how blockers work).
    void SetTouchable(bool _touchable) { mTouchable = _touchable; }
    bool IsTouchable() const { return mTouchable; }
    uint8_t TouchHandlers() const { return mHandlers; }
    // A hit test in world units; nodes may override to shape their area.
    virtual bool HitTest(Vec2 _world) const;

    // Marks the frame as changed so that the next frame is drawn, all of it walked again.
    static void MarkDirty();

    Weak<Node> Handle() { return Weak<Node>(this); }
    const std::shared_ptr<char>& AliveToken() const { return mAlive; }

protected:
    // Creation: after construction and attachment (the node's parent is set).
    virtual void OnCreate() {}
    // When the node becomes active in the hierarchy, and when it stops being so.
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    // The first frame on which the node is active, before its first Update.
    virtual void OnStart() {}
    // When the application begins to quit; then OnDestroy runs with IsQuitting() true.
    virtual void OnApplicationQuit() {}
    // The application lost (true) or regained (false) the foreground.
    virtual void OnApplicationPause(bool /*_paused*/) {}
    // Just before the node is destroyed (parent before children).
    virtual void OnDestroy() {}

    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnClick(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    // The mouse wheel over the node: _notches.y > 0 turned up (away), x > 0 to the right.
    virtual void OnWheel(const PointerEvent&, Vec2 /*_notches*/) {}
    void SetTouchHandlers(uint8_t _handlers) { mHandlers = _handlers; }
    // What this node draws changed: the next frame is drawn, this subtree and those above it
    // walked again.
    void MarkChanged();

private:
    // Each frame's work (Update; LateUpdate after every update and sequence of the frame). Kept
    // private so that an override cannot call Node's own: the walks learn from it being reached that
    // a node has nothing to do each frame and leave it out.
    virtual void Update();
    virtual void LateUpdate();

    friend class Engine;
    friend class Input;
    friend class SceneManager;
    friend void DestroyNow(Node* _node);

    struct RoutineSlot {
        uint64_t id;
        Routine routine;
        bool running = false;
        bool stopped = false;
    };

    void RunCreated();
    void PropagateActive(bool _nowActive);
    void StepUpdate();
    void StepRoutines(double _scaled, double _real, bool _endOfFrame);
    void StepLateUpdate();
    void ApplyAnchors();
    void RunDestroyHooks();
    void BroadcastQuit();
    void BroadcastPause(bool _paused);
    void ClearRoutinesAfterStep();
    size_t IndexInParent() const;
    // A child put at the end of the children, or taken out of them: its active flag and what it gives
    // the walks go with it, and the tree's shape has changed.
    void PutChild(std::unique_ptr<Node> _child);
    std::unique_ptr<Node> TakeChild(size_t _index);
    // What this node itself gives each walk changed: its subtree's and its ancestors' counts follow.
    void RecountOwnWork();
    void AddWork(int32_t _update, int32_t _late, int32_t _routines);

    // What the frame's walks read of every node comes first, so that a walk over a tree that sleeps
    // between frames touches as few cache lines as it can.
    std::vector<std::unique_ptr<Node>> mChildren;
    // Each child's active flag, beside the children: the walks pass over inactive ones (many, in a
    // town) without reading them.
    std::vector<uint8_t> mChildActive;
    bool mActive = true;
    bool mCreated = false;
    bool mStarted = false;
    bool mDestroyPending = false;
    bool mDestroyed = false;
    bool mSurvivesLoad = false;
    bool mUpdateEnabled = true;
    bool mAnchored = false;
    bool mClipChildren = false;
    bool mTouchable = false;
    // Learned on the first call: the node's Update / LateUpdate is Node's own, which does nothing.
    bool mUpdateEmpty = false;
    bool mLateEmpty = false;
    uint8_t mHandlers = TOUCH_NONE;
    // Nodes that each walk must reach in the subtree (this one, and below it through children
    // switched on): not started yet or with an Update of their own; with a LateUpdate of their own
    // or anchors; with sequences. A walk passes over a subtree that has none, as walking it would
    // do nothing (an idle town's walks reach 9 to 15 of its 400 nodes).
    int32_t mUpdateWork = 0;
    int32_t mLateWork = 0;
    int32_t mRoutineWork = 0;
    uint8_t mOwnWork = 0;
    float mAlpha = 1;
    std::optional<int> mSortingOrder;
    float mRotation = 0;
    // Slots stay where they are while a sequence runs, even when it starts another one.
    std::vector<std::unique_ptr<RoutineSlot>> mRoutines;
    int mRoutineDepth = 0;
    Vec2 mPosition;
    Vec2 mScale{1, 1};
    Vec2 mSize;
    Vec2 mPivot{0.5f, 0.5f};

    Node* mParent = nullptr;
    std::string mName;
    std::shared_ptr<char> mAlive = std::make_shared<char>(0);
    Vec2 mAnchorMin, mAnchorMax, mOffsetMin, mOffsetMax;
    uint64_t mNextRoutineId = 1;
    // Kept by the engine's draw walk.
    mutable DrawnSpan mDrawnSpan;
};

template <class T>
Weak<T>::Weak(T* _node) {
    if (_node != nullptr) {
        mAlive = static_cast<const Node*>(_node)->AliveToken();
        mPtr = _node;
    }
}

template <class T>
void Node::CollectOfType(std::vector<T*>& _out) {
    for (const auto& child : mChildren) {
        if (auto* typed = dynamic_cast<T*>(child.get())) _out.push_back(typed);
        child->CollectOfType(_out);
    }
}

}  // namespace engine
