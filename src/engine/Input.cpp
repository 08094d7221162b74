// Pointer routing.
#include "engine/Input.h"

#include <algorithm>

namespace engine {

Input& Input::Main() {
    static Input input;
    return input;
}

void Input::PointerDown(Vec2 _render) {
    mQueue.push_back({Event::Down, _render, {}});
}
void Input::PointerMove(Vec2 _render) {
    // Only the newest position of a run of moves matters.
    if (!mQueue.empty() && mQueue.back().kind == Event::Move) {
        mQueue.back().render = _render;
    } else {
        mQueue.push_back({Event::Move, _render, {}});
    }
}
void Input::PointerUp(Vec2 _render) {
    mQueue.push_back({Event::Up, _render, {}});
}
void Input::Wheel(Vec2 _render, Vec2 _notches) {
    mQueue.push_back({Event::Wheel, _render, _notches});
}

void Input::Reset() {
    mQueue.clear();
    mKeysPending.clear();
    mKeysThisFrame.clear();
    mBackPending = mBackThisFrame = mPressedThisFrame = mDown = mDragging = mClickEligible = false;
    mPressTarget.Reset();
    mClickTarget.Reset();
    mDragTarget.Reset();
}

int Input::AddPressListener(std::function<void(Vec2 _world)> _listener) {
    mPressListeners.emplace_back(++mNextPressListener, std::move(_listener));
    return mNextPressListener;
}

void Input::RemovePressListener(int _id) {
    std::erase_if(mPressListeners, [_id](const auto& _entry) { return _entry.first == _id; });
}

namespace {

struct HitCandidate {
    Node* node;
    int layer;
    uint32_t order;
};

void CollectHits(Node& _node, Vec2 _world, int _layer, uint32_t& _order, std::optional<Rect> _clip,
                 std::vector<HitCandidate>& _out) {
    if (!_node.IsActiveSelf() || _node.IsDestroying()) return;
    const int layer = _node.SortingOrder().value_or(_layer);
    ++_order;
    if (_node.IsTouchable() && (!_clip || _clip->Contains(_world)) && _node.HitTest(_world)) {
        _out.push_back({&_node, layer, _order});
    }
    std::optional<Rect> clip = _clip;
    if (_node.ClipsChildren()) clip = clip ? clip->Intersect(_node.WorldBounds()) : _node.WorldBounds();
    for (const auto& child : _node.Children()) CollectHits(*child, _world, layer, _order, clip, _out);
}

}  // namespace

Node* Input::HitTest(Node& _root, Vec2 _world) {
    std::vector<HitCandidate> hits;
    uint32_t order = 0;
    CollectHits(_root, _world, 0, order, std::nullopt, hits);
    if (hits.empty()) return nullptr;
    // Drawn last is on top: the highest layer, then the latest in draw order.
    const auto top =
        std::max_element(hits.begin(), hits.end(), [](const HitCandidate& _a, const HitCandidate& _b) {
            return _a.layer != _b.layer ? _a.layer < _b.layer : _a.order < _b.order;
        });
    return top->node;
}

Node* Input::HandlerFor(Node* _node, uint8_t _handler) {
    for (Node* n = _node; n != nullptr; n = n->Parent()) {
        if (n->TouchHandlers() & _handler) return n;
    }
    return nullptr;
}

PointerEvent Input::MakeEvent(Vec2 _render, Vec2 _world) const {
    PointerEvent e;
    e.world = _world;
    e.pressWorld = mPressWorld;
    e.deltaWorld = _world - mLastWorld;
    e.screen = _render;
    return e;
}

void Input::Dispatch(Node& _root, const std::function<Vec2(Vec2)>& _renderToWorld) {
    mBackThisFrame = mBackPending;
    mBackPending = false;
    mKeysThisFrame = std::move(mKeysPending);
    mKeysPending.clear();
    mPressedThisFrame = false;
    auto queue = std::move(mQueue);
    mQueue.clear();
    for (const auto& event : queue) Handle(_root, event, _renderToWorld);
}

void Input::EndFrame() {
    mBackThisFrame = false;
    mKeysThisFrame.clear();
}

void Input::Handle(Node& _root, const Event& _event, const std::function<Vec2(Vec2)>& _toWorld) {
    const Vec2 world = _toWorld(_event.render);
    switch (_event.kind) {
        case Event::Down: {
            if (mDown) break;  // one pointer at a time
            mDown = true;
            mPressedThisFrame = true;
            mDragging = false;
            mPressRender = _event.render;
            mPressWorld = world;
            mLastWorld = world;
            mWorld = world;
            const auto listeners = mPressListeners;
            for (const auto& [id, listener] : listeners) listener(world);
            Node* hit = HitTest(_root, world);
            mPressTarget = HandlerFor(hit, TOUCH_PRESS);
            mClickTarget = HandlerFor(hit, TOUCH_CLICK);
            mDragTarget = HandlerFor(hit, TOUCH_DRAG);
            mClickEligible = static_cast<bool>(mClickTarget);
            if (Node* press = mPressTarget.Get()) press->OnPointerDown(MakeEvent(_event.render, world));
            break;
        }
        case Event::Move: {
            mWorld = world;
            if (!mDown) break;
            if (!mDragging) {
                const Vec2 moved = (_event.render - mPressRender) * mOutputScale;
                if (moved.Length() >= static_cast<float>(mDragThreshold)) {
                    mDragging = true;
                    Node* drag = mDragTarget.Get();
                    // A drag taken by another node (a scroll view under a button) ends the press.
                    if (drag != nullptr && drag != mClickTarget.Get()) {
                        mClickEligible = false;
                        if (Node* press = mPressTarget.Get(); press != nullptr && press != drag) {
                            press->OnPointerUp(MakeEvent(_event.render, world));
                            mPressTarget.Reset();
                        }
                    }
                    if (drag != nullptr) drag->OnBeginDrag(MakeEvent(_event.render, world));
                }
            }
            if (mDragging) {
                if (Node* drag = mDragTarget.Get()) drag->OnDrag(MakeEvent(_event.render, world));
            }
            mLastWorld = world;
            break;
        }
        case Event::Up: {
            if (!mDown) break;
            mWorld = world;
            const PointerEvent e = MakeEvent(_event.render, world);
            if (Node* press = mPressTarget.Get()) press->OnPointerUp(e);
            if (mClickEligible) {
                Node* hit = HitTest(_root, world);
                Node* click = mClickTarget.Get();
                if (click != nullptr && HandlerFor(hit, TOUCH_CLICK) == click) click->OnClick(e);
            }
            if (mDragging) {
                if (Node* drag = mDragTarget.Get()) drag->OnEndDrag(e);
            }
            mDown = false;
            mDragging = false;
            mClickEligible = false;
            mPressTarget.Reset();
            mClickTarget.Reset();
            mDragTarget.Reset();
            break;
        }
        case Event::Wheel: {
            mWorld = world;
            // A wheel turned while a drag holds the content would fight the finger.
            if (mDragging) break;
            if (Node* scroll = HandlerFor(HitTest(_root, world), TOUCH_WHEEL))
                scroll->OnWheel(MakeEvent(_event.render, world), _event.notches);
            break;
        }
    }
}

}  // namespace engine
