// The scene tree.
#include "engine/Node.h"

#include <algorithm>
#include <cassert>

#include "engine/Clock.h"
#include "engine/NodeRegistry.h"

namespace engine {

namespace {

bool gQuitting = false;
bool gDirty = true;
bool gWalkEverything = false;
int64_t gNodesWalked = 0;
uint64_t gShapeChanges = 0;

enum WalkWork : uint8_t { WORK_UPDATE = 1, WORK_LATE = 2, WORK_ROUTINES = 4 };
uint64_t gDrawGeneration = 1;

struct DelayedCall {
    CallId id;
    Weak<Node> owner;
    double due;
    bool real;
    std::function<void()> fn;
};
std::vector<DelayedCall> gCalls;
CallId gNextCallId = 1;

std::vector<Weak<Node>> gPendingDestroy;
Node* gWorldRoot = nullptr;

}  // namespace

// --- the tree's shared state, for the frame loop ---------------------------------------------

namespace tree {

void SetQuitting(bool _quitting) {
    gQuitting = _quitting;
}
void SetWorldRoot(Node* _root) {
    gWorldRoot = _root;
}
bool TakeDirty() {
    return std::exchange(gDirty, false);
}
void SetWalkEverything(bool _all) {
    gWalkEverything = _all;
}
int64_t TakeNodesWalked() {
    return std::exchange(gNodesWalked, 0);
}
uint64_t DrawGeneration() {
    return gDrawGeneration;
}

void StepDelayedCalls() {
    const Clock& clock = Clock::Main();
    // Calls made by calls wait for the next frame; the list may grow while we walk it.
    const size_t count = gCalls.size();
    std::vector<std::function<void()>> due;
    for (size_t i = 0; i < count; ++i) {
        auto& call = gCalls[i];
        const double now = call.real ? clock.RealTimeSinceStartup() : clock.Time();
        if (!call.owner) {
            call.id = 0;
        } else if (now >= call.due) {
            due.push_back(std::move(call.fn));
            call.id = 0;
        }
    }
    std::erase_if(gCalls, [](const DelayedCall& _c) { return _c.id == 0; });
    for (auto& fn : due) fn();
}

bool HasPendingDestroy() {
    return !gPendingDestroy.empty();
}

void FlushDestroyed() {
    // Destroy hooks may ask for more destruction; keep going until nothing is left.
    while (!gPendingDestroy.empty()) {
        auto batch = std::move(gPendingDestroy);
        gPendingDestroy.clear();
        for (auto& weak : batch) {
            Node* node = weak.Get();
            if (node == nullptr) continue;
            DestroyNow(node);
        }
    }
}

void Reset() {
    gQuitting = false;
    gDirty = true;
    gWalkEverything = false;
    ++gDrawGeneration;
    gCalls.clear();
    gPendingDestroy.clear();
}

}  // namespace tree

// --- Node ------------------------------------------------------------------------------------

Node::Node(std::string _name) : mName(std::move(_name)) {
    RecountOwnWork();
}

Node::~Node() {
    // Children go first so that each can still see its parent while it is torn down.
    mChildren.clear();
    mChildActive.clear();
    mAlive.reset();
    MarkDirty();
    // The sequences go while the node still has its name and parent, whatever the members' order.
    mRoutines.clear();
}

bool Node::IsQuitting() {
    return gQuitting;
}

uint64_t Node::ShapeChanges() {
    return gShapeChanges;
}

void Node::MarkDirty() {
    gDirty = true;
    ++gDrawGeneration;
}

void Node::MarkChanged() {
    gDirty = true;
    for (Node* n = this; n != nullptr; n = n->mParent) n->mDrawnSpan.generation = 0;
}

Node* Node::Adopt(std::unique_ptr<Node> _child) {
    assert(_child && _child->mParent == nullptr);
    Node* child = _child.get();
    child->mParent = this;
    PutChild(std::move(_child));
    child->mDrawnSpan.frame = 0;  // not drawn here before
    MarkChanged();
    if (!child->mCreated) child->RunCreated();
    return child;
}

void Node::RunCreated() {
    mCreated = true;
    OnCreate();
    if (!mDestroyed && IsActiveInHierarchy()) OnEnable();
}

void Node::SetParent(Node* _parent, bool _keepWorldPosition) {
    if (_parent == mParent || _parent == nullptr || _parent == this || IsAncestorOf(_parent)) return;
    const Affine world = WorldTransform();
    const bool wasActive = IsActiveInHierarchy();
    std::unique_ptr<Node> self;
    if (mParent != nullptr) {
        mParent->MarkChanged();
        self = mParent->TakeChild(IndexInParent());
    }
    mParent = _parent;
    _parent->PutChild(std::move(self));
    if (_keepWorldPosition) {
        const Affine parentInverse = _parent->WorldTransform().Inverse();
        mPosition = parentInverse.Apply({world.tx, world.ty});
    }
    mDrawnSpan.frame = 0;  // not drawn under this parent before
    MarkChanged();
    const bool nowActive = IsActiveInHierarchy();
    if (wasActive != nowActive) PropagateActive(nowActive);
}

void Node::PutChild(std::unique_ptr<Node> _child) {
    const Node& child = *_child;
    mChildren.push_back(std::move(_child));
    mChildActive.push_back(child.mActive);
    if (child.mActive) AddWork(child.mUpdateWork, child.mLateWork, child.mRoutineWork);
    ++gShapeChanges;
}

std::unique_ptr<Node> Node::TakeChild(size_t _index) {
    std::unique_ptr<Node> child = std::move(mChildren[_index]);
    mChildren.erase(mChildren.begin() + static_cast<ptrdiff_t>(_index));
    mChildActive.erase(mChildActive.begin() + static_cast<ptrdiff_t>(_index));
    if (child->mActive) AddWork(-child->mUpdateWork, -child->mLateWork, -child->mRoutineWork);
    ++gShapeChanges;
    return child;
}

size_t Node::IndexInParent() const {
    const auto& siblings = mParent->mChildren;
    return static_cast<size_t>(
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& _c) { return _c.get() == this; }) -
        siblings.begin());
}

int Node::SiblingIndex() const {
    if (mParent == nullptr) return 0;
    const size_t index = IndexInParent();
    return index < mParent->mChildren.size() ? static_cast<int>(index) : 0;
}

void Node::SetSiblingIndex(int _index) {
    if (mParent == nullptr) return;
    auto& siblings = mParent->mChildren;
    const int from = SiblingIndex();
    const int to = std::clamp(_index, 0, static_cast<int>(siblings.size()) - 1);
    if (from == to) return;
    auto self = std::move(siblings[static_cast<size_t>(from)]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + to, std::move(self));
    auto& flags = mParent->mChildActive;
    flags.erase(flags.begin() + from);
    flags.insert(flags.begin() + to, mActive);
    ++gShapeChanges;
    MarkChanged();
}

void Node::SetAsLastSibling() {
    if (mParent != nullptr) SetSiblingIndex(static_cast<int>(mParent->mChildren.size()) - 1);
}

Node* Node::FindChild(std::string_view _name) const {
    for (const auto& child : mChildren) {
        if (child->mName == _name) return child.get();
    }
    return nullptr;
}

Node* Node::Find(std::string_view _path) const {
    if (_path.empty()) return const_cast<Node*>(this);
    const size_t slash = _path.find('/');
    const std::string_view head = _path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : _path.substr(slash + 1);
    for (const auto& child : mChildren) {
        if (child->mDestroyPending) continue;
        if (head == "*" || child->mName == head) {
            if (Node* found = child->Find(rest)) return found;
        }
    }
    return nullptr;
}

bool Node::IsAncestorOf(const Node* _node) const {
    for (const Node* n = _node ? _node->mParent : nullptr; n != nullptr; n = n->mParent) {
        if (n == this) return true;
    }
    return false;
}

void Node::SetPosition(Vec2 _p) {
    if (_p == mPosition) return;
    mPosition = _p;
    MarkChanged();
}

void Node::SetScale(Vec2 _s) {
    if (_s == mScale) return;
    mScale = _s;
    MarkChanged();
}

void Node::SetRotation(float _degrees) {
    if (_degrees == mRotation) return;
    mRotation = _degrees;
    MarkChanged();
}

void Node::SetSize(Vec2 _s) {
    if (_s == mSize) return;
    mSize = _s;
    MarkChanged();
}

void Node::SetPivot(Vec2 _p) {
    if (_p == mPivot) return;
    mPivot = _p;
    MarkChanged();
}

Affine Node::WorldTransform() const {
    Affine world = LocalTransform();
    for (const Node* n = mParent; n != nullptr; n = n->mParent) world = n->LocalTransform() * world;
    return world;
}

void Node::SetWorldPosition(Vec2 _world) {
    if (mParent == nullptr) {
        SetPosition(_world);
        return;
    }
    SetPosition(mParent->WorldTransform().Inverse().Apply(_world));
}

Rect Node::WorldBounds() const {
    const Affine world = WorldTransform();
    const Rect r = LocalRect();
    const Vec2 corners[4] = {world.Apply({r.x, r.y}), world.Apply({r.x + r.w, r.y}),
                             world.Apply({r.x, r.y + r.h}), world.Apply({r.x + r.w, r.y + r.h})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const auto& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void Node::SetAnchors(Vec2 _min, Vec2 _max, Vec2 _offsetMin, Vec2 _offsetMax) {
    mAnchored = true;
    mAnchorMin = _min;
    mAnchorMax = _max;
    mOffsetMin = _offsetMin;
    mOffsetMax = _offsetMax;
    RecountOwnWork();
    ApplyAnchors();
}

void Node::ClearAnchors() {
    mAnchored = false;
    RecountOwnWork();
}

void Node::ApplyAnchors() {
    if (!mAnchored || mParent == nullptr) return;
    const Rect parent = mParent->LocalRect();
    const Vec2 lo{parent.x + parent.w * mAnchorMin.x + mOffsetMin.x,
                  parent.y + parent.h * mAnchorMin.y + mOffsetMin.y};
    const Vec2 hi{parent.x + parent.w * mAnchorMax.x + mOffsetMax.x,
                  parent.y + parent.h * mAnchorMax.y + mOffsetMax.y};
    SetSize({hi.x - lo.x, hi.y - lo.y});
    SetPosition({lo.x + (hi.x - lo.x) * mPivot.x, lo.y + (hi.y - lo.y) * mPivot.y});
}

bool Node::IsActiveInHierarchy() const {
    for (const Node* n = this; n != nullptr; n = n->mParent) {
        if (!n->mActive) return false;
    }
    return true;
}

void Node::SetActive(bool _active) {
    if (_active == mActive || mDestroyed) return;
    const bool parentActive = mParent == nullptr || mParent->IsActiveInHierarchy();
    // What a switched-off subtree has to do is no longer its parent's.
    if (mParent != nullptr && !_active) mParent->AddWork(-mUpdateWork, -mLateWork, -mRoutineWork);
    mActive = _active;
    if (mParent != nullptr && _active) mParent->AddWork(mUpdateWork, mLateWork, mRoutineWork);
    if (mParent != nullptr) {
        const size_t index = IndexInParent();
        if (index < mParent->mChildActive.size()) mParent->mChildActive[index] = _active;
    }
    ++gShapeChanges;
    MarkChanged();
    if (parentActive) PropagateActive(_active);
}

void Node::PropagateActive(bool _nowActive) {
    if (!mCreated) return;
    if (_nowActive) {
        OnEnable();
    } else {
        // A node that leaves the hierarchy's active part stops its sequences (not while quitting).
        if (!gQuitting) StopAllRoutines();
        OnDisable();
    }
    for (size_t i = 0; i < mChildren.size(); ++i) {
        Node* child = mChildren[i].get();
        if (child->mActive) child->PropagateActive(_nowActive);
    }
}

void Node::Destroy() {
    if (mDestroyPending) return;
    mDestroyPending = true;
    gPendingDestroy.emplace_back(this);
    MarkChanged();
}

void Node::DontDestroyOnLoad() {
    mSurvivesLoad = true;
    // Only whole top-level objects survive a scene change: lift this one out of its scene.
    if (gWorldRoot != nullptr && mParent != gWorldRoot && gWorldRoot != this) SetParent(gWorldRoot, true);
}

void Node::RunDestroyHooks() {
    if (mDestroyed) return;
    mDestroyed = true;
    mDestroyPending = true;
    if (mCreated && IsActiveInHierarchy() && !gQuitting) OnDisable();
    CancelAllCalls();
    StopAllRoutines();
    if (mCreated) OnDestroy();
    for (size_t i = 0; i < mChildren.size(); ++i) mChildren[i]->RunDestroyHooks();
}

void DestroyNow(Node* _node) {
    _node->RunDestroyHooks();
    Node* parent = _node->mParent;
    if (parent == nullptr) return;  // a root stays for its owner to release
    const size_t index = _node->IndexInParent();
    if (index < parent->mChildren.size()) parent->TakeChild(index).reset();
}

void Node::BroadcastQuit() {
    OnApplicationQuit();
    for (size_t i = 0; i < mChildren.size(); ++i) mChildren[i]->BroadcastQuit();
}

void Node::BroadcastPause(bool _paused) {
    OnApplicationPause(_paused);
    for (size_t i = 0; i < mChildren.size(); ++i) mChildren[i]->BroadcastPause(_paused);
}

// --- per-frame steps (children may be added while we walk; walk by index) --------------------

void Node::Update() {
    mUpdateEmpty = true;
}
void Node::LateUpdate() {
    mLateEmpty = true;
}

void Node::RecountOwnWork() {
    uint8_t work = 0;
    if (!mStarted || !mUpdateEmpty) work |= WORK_UPDATE;
    if (!mLateEmpty || mAnchored) work |= WORK_LATE;
    if (!mRoutines.empty()) work |= WORK_ROUTINES;
    const uint8_t was = std::exchange(mOwnWork, work);
    if (was == work) return;
    const auto change = [&](uint8_t _bit) { return ((work & _bit) ? 1 : 0) - ((was & _bit) ? 1 : 0); };
    AddWork(change(WORK_UPDATE), change(WORK_LATE), change(WORK_ROUTINES));
}

void Node::AddWork(int32_t _update, int32_t _late, int32_t _routines) {
    if (_update == 0 && _late == 0 && _routines == 0) return;
    for (Node* n = this; n != nullptr; n = n->mParent) {
        n->mUpdateWork += _update;
        n->mLateWork += _late;
        n->mRoutineWork += _routines;
        if (!n->mActive) break;
    }
}

void Node::StepUpdate() {
    if (!mActive || mDestroyPending) return;
    ++gNodesWalked;
    if (!mStarted) {
        mStarted = true;
        OnStart();
        RecountOwnWork();
    }
    if (mUpdateEnabled && !mUpdateEmpty) {
        Update();
        if (mUpdateEmpty) RecountOwnWork();
    }
    for (size_t i = 0; i < mChildren.size(); ++i) {
        if (mChildActive[i] && (mChildren[i]->mUpdateWork > 0 || gWalkEverything)) mChildren[i]->StepUpdate();
    }
}

void Node::StepLateUpdate() {
    if (!mActive || mDestroyPending) return;
    ++gNodesWalked;
    if (mUpdateEnabled && mStarted && !mLateEmpty) {
        LateUpdate();
        if (mLateEmpty) RecountOwnWork();
    }
    ApplyAnchors();
    for (size_t i = 0; i < mChildren.size(); ++i) {
        if (mChildActive[i] && (mChildren[i]->mLateWork > 0 || gWalkEverything))
            mChildren[i]->StepLateUpdate();
    }
}

void Node::StepRoutines(double _scaled, double _real, bool _endOfFrame) {
    if (!mActive || mDestroyPending) return;
    ++gNodesWalked;
    if (!mRoutines.empty()) {
        ++mRoutineDepth;
        // Sequences started during this walk have already run their first part; they wait.
        const size_t count = mRoutines.size();
        for (size_t i = 0; i < count && i < mRoutines.size(); ++i) {
            RoutineSlot& slot = *mRoutines[i];
            if (slot.stopped) continue;
            slot.running = true;
            const bool goesOn = slot.routine.Step(_scaled, _real, _endOfFrame);
            slot.running = false;
            if (!goesOn) slot.stopped = true;
            if (!mActive || mDestroyPending) break;
        }
        --mRoutineDepth;
        ClearRoutinesAfterStep();
    }
    for (size_t i = 0; i < mChildren.size(); ++i) {
        if (mChildActive[i] && (mChildren[i]->mRoutineWork > 0 || gWalkEverything))
            mChildren[i]->StepRoutines(_scaled, _real, _endOfFrame);
    }
}

void Node::ClearRoutinesAfterStep() {
    if (mRoutineDepth > 0) return;
    std::erase_if(mRoutines, [](const auto& _s) { return _s->stopped && !_s->running; });
    RecountOwnWork();
}

uint64_t Node::StartRoutine(Routine _routine) {
    if (!_routine.Valid() || mDestroyPending || !IsActiveInHierarchy()) return 0;
    const uint64_t id = mNextRoutineId++;
    mRoutines.push_back(std::make_unique<RoutineSlot>(RoutineSlot{id, std::move(_routine)}));
    RecountOwnWork();
    RoutineSlot& slot = *mRoutines.back();
    ++mRoutineDepth;
    slot.running = true;
    const bool goesOn = slot.routine.Begin();
    slot.running = false;
    if (!goesOn) slot.stopped = true;
    --mRoutineDepth;
    ClearRoutinesAfterStep();
    return goesOn ? id : 0;
}

void Node::StopRoutine(uint64_t _id) {
    for (auto& slot : mRoutines) {
        if (slot->id == _id) slot->stopped = true;
    }
    ClearRoutinesAfterStep();
}

void Node::StopAllRoutines() {
    for (auto& slot : mRoutines) slot->stopped = true;
    ClearRoutinesAfterStep();
}

bool Node::IsRoutineRunning(uint64_t _id) const {
    return std::any_of(mRoutines.begin(), mRoutines.end(),
                       [_id](const auto& _s) { return _s->id == _id && !_s->stopped; });
}

CallId Node::CallLater(double _seconds, std::function<void()> _fn, bool _realTime) {
    const Clock& clock = Clock::Main();
    const CallId id = gNextCallId++;
    const double now = _realTime ? clock.RealTimeSinceStartup() : clock.Time();
    gCalls.push_back({id, Weak<Node>(this), now + _seconds, _realTime, std::move(_fn)});
    return id;
}

void Node::CancelCall(CallId _id) {
    for (auto& call : gCalls) {
        if (call.id == _id) call.owner.Reset();
    }
}

void Node::CancelAllCalls() {
    for (auto& call : gCalls) {
        if (call.owner.Get() == this) call.owner.Reset();
    }
}

// --- drawing and touches ---------------------------------------------------------------------

void Node::SetAlpha(float _a) {
    if (_a == mAlpha) return;
    mAlpha = _a;
    MarkChanged();
}

void Node::SetSortingOrder(int _order) {
    mSortingOrder = _order;
    MarkChanged();
}

void Node::ClearSortingOrder() {
    mSortingOrder.reset();
    MarkChanged();
}

void Node::SetClipChildren(bool _clip) {
    mClipChildren = _clip;
    MarkChanged();
}

void Node::Draw(DrawList&, const Affine&, float) const {}

bool Node::HitTest(Vec2 _world) const {
    if (mSize.x <= 0 || mSize.y <= 0) return false;
    return LocalRect().Contains(ToLocal(_world));
}

}  // namespace engine
