// The popup base: registry, drawing order, show and hide sequences, closing.
#include "ui/Popup.h"

#include <algorithm>

#include "engine/Engine.h"
#include "ui/MobileUtil.h"
#include "ui/UiSound.h"
#include "ui/UiStyle.h"

namespace {

// The backdrop and the lock cover any screen shape the canvas may take.
constexpr float COVER_SIZE = 6000;
constexpr float SHOW_START_SCALE = 0.75f;
constexpr float SHOW_GROW_STEP = 0.2f;
constexpr float SHOW_SETTLE_STEP = 0.1f;
constexpr float HIDE_GROW_STEP = 0.1f;
constexpr float HIDE_SHRINK_STEP = 0.2f;
constexpr float OVERSHOOT_SCALE = 1.1f;
constexpr float HIDE_END_SCALE = 0.5f;

}  // namespace

std::map<std::string, engine::Weak<Popup>>& Popup::Registry() {
    static std::map<std::string, engine::Weak<Popup>> registry;
    return registry;
}

std::map<std::string, Popup::Factory>& Popup::Factories() {
    static std::map<std::string, Factory> factories;
    return factories;
}

bool Popup::RegisterFactory(const std::string& _name, Factory _factory) {
    return Factories().emplace(_name, std::move(_factory)).second;
}

bool Popup::HasFactory(const std::string& _name) {
    return Factories().count(_name) > 0;
}

std::vector<std::string> Popup::FactoryNames() {
    std::vector<std::string> names;
    for (const auto& [name, factory] : Factories()) names.push_back(name);
    return names;
}

Popup* Popup::Find(const std::string& _name) {
    const auto it = Registry().find(_name);
    if (it == Registry().end()) return nullptr;
    Popup* popup = it->second.Get();
    // One that has closed this frame and waits for its destruction counts as gone.
    return popup != nullptr && !popup->IsDestroying() ? popup : nullptr;
}

Popup* Popup::MakeRegistered(const std::string& _name) {
    if (Popup* existing = Find(_name)) return existing;
    const auto factory = Factories().find(_name);
    if (factory == Factories().end()) throw std::logic_error("no popup is made under the name " + _name);
    std::unique_ptr<Popup> made = factory->second();
    made->SetName(_name);
    // Made, not shown: it appears with its first Show.
    made->SetActive(false);
    Popup* popup = made.get();
    Registry()[_name] = engine::Weak<Popup>(popup);
    auto& scenes = engine::Engine::Get().Scenes();
    engine::Node* parent = scenes.ActiveRoot();
    if (parent == nullptr || parent->IsDestroying()) parent = &engine::Engine::Get().Root();
    parent->Adopt(std::move(made));
    return popup;
}

bool Popup::IsShowing() {
    return std::any_of(Registry().begin(), Registry().end(), [](const auto& _entry) {
        const Popup* popup = _entry.second.Get();
        return popup != nullptr && !popup->IsDestroying() && popup->IsActiveSelf();
    });
}

void Popup::OnInit() {
    WND::OnInit();
    mCanvas = AddChild<engine::Canvas>("Canvas", BaseCanvaseOrder);
    mBackdrop = mCanvas->AddChild<engine::SpriteNode>("Dim", engine::SpriteStore::White());
    auto* dim = static_cast<engine::SpriteNode*>(mBackdrop);
    dim->SetColor(UiStyle::BACKDROP);
    dim->SetSize(COVER_SIZE, COVER_SIZE);
    // Nothing under a popup takes a touch.
    dim->SetTouchable(true);
    mPanel = mCanvas->AddChild<engine::Node>("Panel");
    mLockObj = mCanvas->AddChild<engine::Node>("Lock");
    mLockObj->SetSize(COVER_SIZE, COVER_SIZE);
    mLockObj->SetTouchable(true);
    SetLock(true);
}

void Popup::OnFree() {
    auto& registry = Registry();
    const auto it = registry.find(Name());
    // A popup of the same name made after this one closed owns the entry now.
    if (it != registry.end() && (it->second.Get() == this || !it->second)) registry.erase(it);
    RunOnClose();
    if (MobileUtil::Exists()) MobileUtil::Instance()->GC();
    WND::OnFree();
}

bool Popup::IsLocked() const {
    return mLockObj != nullptr && mLockObj->IsActiveSelf();
}

void Popup::SetLock(bool _on) {
    if (mLockObj != nullptr) mLockObj->SetActive(_on);
}

void Popup::RunOnClose() {
    Callback onClose = std::move(mOnClose);
    mOnClose = nullptr;
    if (onClose) onClose();
}

void Popup::Show(bool _ani, Callback _onClose) {
    mIsReady = false;
    MobileUtil::Instance()->PushBackKeyEvent(BackKeyEvent(this, "ClickBack", [this] { ClickBack(); }));
    auto& registry = Registry();
    if (Find(Name()) == nullptr) registry[Name()] = engine::Weak<Popup>(this);

    int order = BaseCanvaseOrder;
    for (const auto& [name, weak] : registry) {
        const Popup* other = weak.Get();
        if (name == Name() || other == nullptr || other == this || !other->IsActiveSelf()) continue;
        if (other->mCanvas != nullptr) order = std::max(order, other->mCanvas->SortingOrder().value_or(0));
    }
    mCanvasOrder = order + 1;
    mCanvas->SetSortingOrder(mCanvasOrder);

    SetAsLastSibling();
    SetActive(true);
    mIsEnableAnimating = _ani;
    mOnClose = std::move(_onClose);
    StartRoutine(ProcessShow(0, SHOW_START_SCALE));
    UiSound::Play(SHOW_SOUND);
}

engine::Routine Popup::ProcessShow(int _state, float _scale) {
    if (!mIsEnableAnimating) {
        FinishShow();
        co_return;
    }
    ApplyScale(_scale);
    co_await engine::NextFrame();
    for (;;) {
        if (_state == 0) {
            _scale += SHOW_GROW_STEP;
            if (_scale >= OVERSHOOT_SCALE) {
                _scale = OVERSHOOT_SCALE;
                _state = 1;
            }
        } else {
            _scale -= SHOW_SETTLE_STEP;
            if (_scale <= 1.0f) break;
        }
        ApplyScale(_scale);
        co_await engine::NextFrame();
    }
    FinishShow();
}

void Popup::FinishShow() {
    SetLock(false);
    ApplyScale(1.0f);
    OnShow();
    mIsReady = true;
}

void Popup::ClickBack() {
    if (IsLocked()) return;
    SetLock(true);
    StopAllRoutines();
    Hide();
}

void Popup::Hide(bool _ani) {
    SetLock(true);
    mIsReady = false;
    if (_ani && IsActiveInHierarchy()) {
        StartRoutine(ProcessHide(0, 1.0f));
    } else {
        FinishHide();
    }
}

engine::Routine Popup::ProcessHide(int _state, float _scale) {
    ApplyScale(_scale);
    co_await engine::NextFrame();
    for (;;) {
        if (_state == 0) {
            _scale += HIDE_GROW_STEP;
            if (_scale >= OVERSHOOT_SCALE) {
                _scale = OVERSHOOT_SCALE;
                _state = 1;
            }
        } else {
            _scale -= HIDE_SHRINK_STEP;
            if (_scale <= HIDE_END_SCALE) break;
        }
        ApplyScale(_scale);
        co_await engine::NextFrame();
    }
    FinishHide();
}

void Popup::FinishHide() {
    SetActive(false);
    mIsReady = false;
    if (mTYPE == eTYPE::DESTROY) {
        // The destruction runs OnFree, which calls the close callback.
        Destroy();
        return;
    }
    MobileUtil::PopBackKeyEvent(BackKeyEvent(this, "ClickBack", {}));
    RunOnClose();
}

void Popup::ApplyScale(float _scale) {
    if (mPanel != nullptr) mPanel->SetScale(engine::Vec2{_scale, _scale});
}
