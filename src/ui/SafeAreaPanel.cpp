// The safe-area panel.
#include "ui/SafeAreaPanel.h"

#include "engine/Engine.h"
#include "engine/Platform.h"
#include "ui/MobileUtil.h"

void SafeAreaPanel::Anchors(engine::Rect _safeArea, engine::Vec2 _screen, engine::Vec2& _min,
                            engine::Vec2& _max) {
    if (_screen.x <= 0 || _screen.y <= 0) {
        _min = {0, 0};
        _max = {1, 1};
        return;
    }
    // No safe area known: the whole screen is free.
    if (_safeArea.w <= 0 || _safeArea.h <= 0) _safeArea = {0, 0, _screen.x, _screen.y};
    // Screen pixels run down from the top; anchors run up from the bottom.
    const float bottom = _screen.y - (_safeArea.y + _safeArea.h);
    _min = {_safeArea.x / _screen.x, bottom / _screen.y};
    _max = {(_safeArea.x + _safeArea.w) / _screen.x, (bottom + _safeArea.h) / _screen.y};
}

void SafeAreaPanel::OnInit() {
    MobileUtil::AddResolutionChangedListener(BackKeyEvent(this, "Refresh", [this] { Refresh(); }));
}

void SafeAreaPanel::OnFree() {
    MobileUtil::RemoveResolutionChangedListener(BackKeyEvent(this, "Refresh", {}));
}

void SafeAreaPanel::OnStart() {
    Refresh();
    isStarted = true;
}

void SafeAreaPanel::OnEnable() {
    if (isStarted) Refresh();
}

void SafeAreaPanel::Refresh() {
    const auto& engine = engine::Engine::Get();
    engine::Vec2 min, max;
    Anchors(engine::Platform::SafeArea(),
            {static_cast<float>(engine.ScreenWidth()), static_cast<float>(engine.ScreenHeight())}, min, max);
    SetAnchors(min, max);
}
