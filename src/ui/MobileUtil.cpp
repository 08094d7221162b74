// The back-key stack and the application-wide housekeeping.
#include "ui/MobileUtil.h"

#include <algorithm>
#include <cmath>

#include "engine/Audio.h"
#include "engine/Input.h"
#include "engine/Platform.h"
#include "engine/Texture.h"
#include "ui/KeyRouter.h"

void MobileUtil::OnInit() {
    auto& scenes = engine::Engine::Get().Scenes();
    mUnloadListener = scenes.AddSceneUnloaded([](const std::string&) {
        // The pictures the old scene alone held go before the next scene loads its own, so the
        // two never sit in memory together.
        engine::SpriteStore::UnloadUnused();
        if (Exists()) Instance()->GC();
    });
    // Scaled from the dispatcher's own threshold each time: scaling the last result again would
    // grow it with every scene until a finger could no longer drag anything.
    mSceneChangedListener = scenes.AddActiveSceneChanged([](const std::string&) {
        engine::Input::Main().SetDragThreshold(
            ScaledDragThreshold(engine::Input::DEFAULT_DRAG_THRESHOLD, engine::Platform::ScreenDpi()));
    });
}

void MobileUtil::OnFree() {
    if (engine::Engine::Exists()) {
        engine::Engine::Get().Scenes().RemoveListener(mUnloadListener);
        engine::Engine::Get().Scenes().RemoveListener(mSceneChangedListener);
    }
}

void MobileUtil::PushBackKeyEvent(BackKeyEvent _callback) {
    PopBackKeyEvent(_callback);
    mBackKeyCallback.push_back(std::move(_callback));
}

void MobileUtil::PopBackKeyEvent(const BackKeyEvent& _callback) {
    std::erase_if(mBackKeyCallback, [&](const BackKeyEvent& _e) { return _e.SameAs(_callback); });
}

void MobileUtil::ClearBackKeyEvent() {
    mBackKeyCallback.clear();
}

void MobileUtil::Update() {
    KeyRouter::RouteFrame();
    if (!engine::Input::Main().BackKeyDown()) return;
    // Entries whose object has gone cannot be called; they are dropped on the way.
    while (!mBackKeyCallback.empty() && !mBackKeyCallback.back().alive) mBackKeyCallback.pop_back();
    if (mBackKeyCallback.empty()) return;
    // The entry stays on the stack: the window removes it itself when it closes.
    const auto call = mBackKeyCallback.back().call;
    if (call) call();
}

void MobileUtil::GC() {
    StartRoutine(ProcessGC());
}

engine::Routine MobileUtil::ProcessGC() {
    // Our memory is owned, so there is no collection to run: what can go is the cached pictures
    // and sounds that nothing holds. The release happens at the end of the frame, once the
    // objects that went away this frame have let go of theirs.
    co_await engine::EndOfFrame();
    engine::SpriteStore::UnloadUnused();
    engine::Audio::Main().UnloadUnused();
    engine::Platform::ReturnFreedMemory();
}

void MobileUtil::AddResolutionChangedListener(BackKeyEvent _callback) {
    const bool listed = std::any_of(mResolutionChangedCallback.begin(), mResolutionChangedCallback.end(),
                                    [&](const BackKeyEvent& _e) { return _e.SameAs(_callback); });
    if (!listed) mResolutionChangedCallback.push_back(std::move(_callback));
}

void MobileUtil::RemoveResolutionChangedListener(const BackKeyEvent& _callback) {
    std::erase_if(mResolutionChangedCallback, [&](const BackKeyEvent& _e) { return _e.SameAs(_callback); });
}

void MobileUtil::RefreshResolutionChanged() {
    if (Exists()) Instance()->StartRoutine(Instance()->ProcessRefreshResolution());
}

engine::Routine MobileUtil::ProcessRefreshResolution() {
    co_await engine::EndOfFrame();
    const auto listeners = mResolutionChangedCallback;
    for (const auto& listener : listeners) {
        if (listener.alive && listener.call) listener.call();
    }
}

int MobileUtil::ScaledDragThreshold(int _threshold, float _dpi) {
    const float scaled = _dpi * static_cast<float>(_threshold) / 160.f;
    const int rounded = static_cast<int>(std::nearbyint(scaled));  // halves to even
    return rounded > _threshold ? rounded : _threshold;
}
