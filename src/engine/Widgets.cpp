// Canvas and button.
#include "engine/Widgets.h"

#include "engine/Engine.h"

namespace engine {

namespace {
constexpr float PRESSED_SCALE = 0.94f;
constexpr float DISABLED_DIM = 0.55f;
}  // namespace

Canvas::Canvas(std::string _name, int _sortingOrder) : Node(std::move(_name)) {
    SetSortingOrder(_sortingOrder);
    SetScale(0.01f);
}

void Canvas::FitToScreen() {
    if (!Engine::Exists()) return;
    const auto& engine = Engine::Get();
    const float ppu = engine.RenderHeight() / (2.f * engine.CameraHalfHeight());
    SetScale(1.f / ppu);
    SetSize(static_cast<float>(engine.RenderWidth()), static_cast<float>(engine.RenderHeight()));
}

Button::Button(std::string _name, SpriteRef _sprite) : SpriteNode(std::move(_name), std::move(_sprite)) {
    SetTouchable(true);
    SetTouchHandlers(TOUCH_PRESS | TOUCH_CLICK);
}

int Button::AddOnClick(std::function<void()> _listener) {
    mListeners.push_back({mNextListener, std::move(_listener)});
    return mNextListener++;
}

void Button::RemoveOnClick(int _id) {
    std::erase_if(mListeners, [_id](const Listener& _l) { return _l.id == _id; });
}

void Button::SetInteractable(bool _interactable) {
    if (_interactable == mInteractable) return;
    mInteractable = _interactable;
    SetAlpha(_interactable ? 1.f : DISABLED_DIM);
}

void Button::InvokeClick() {
    // A listener may remove others or destroy the button: run over a copy.
    const auto listeners = mListeners;
    for (const auto& listener : listeners) {
        if (listener.fn) listener.fn();
    }
}

void Button::OnPointerDown(const PointerEvent&) {
    if (!mInteractable) return;
    mHeld = true;
    mRestScale = Scale();
    SetScale(mRestScale * PRESSED_SCALE);
}

void Button::OnPointerUp(const PointerEvent&) {
    if (!mHeld) return;
    mHeld = false;
    SetScale(mRestScale);
}

void Button::OnClick(const PointerEvent&) {
    if (mInteractable) OnButtonClick();
}

void Button::OnDisable() {
    if (mHeld) {
        mHeld = false;
        SetScale(mRestScale);
    }
}

}  // namespace engine
