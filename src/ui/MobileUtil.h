// The back-key stack, memory clean-up on scene changes and popup closes, the drag threshold per
// screen density, and the re-layout listeners.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/Singleton.h"

// One entry of the back-key stack or the listener list: entries are equal when they name the
// same operation of the same object.
struct BackKeyEvent {
    BackKeyEvent(engine::Node* _target, std::string _operation, std::function<void()> _call)
        : target(_target), alive(_target), operation(std::move(_operation)), call(std::move(_call)) {}

    bool SameAs(const BackKeyEvent& _other) const {
        return target == _other.target && operation == _other.operation;
    }

    const engine::Node* target;
    engine::Weak<engine::Node> alive;
    std::string operation;
    std::function<void()> call;
};

class MobileUtil final : public Singleton<MobileUtil> {
public:
    std::string_view TypeName() const override { return "MobileUtil"; }

    // Puts the entry on top (moving it there when it is already on the stack).
    void PushBackKeyEvent(BackKeyEvent _callback);
    // Removes the equal entry wherever it stands.
    static void PopBackKeyEvent(const BackKeyEvent& _callback);
    void ClearBackKeyEvent();
    static const std::vector<BackKeyEvent>& BackKeyStack() { return mBackKeyCallback; }

    // Releases what nothing uses any more: memory, pictures, sounds.
    void GC();

    static void AddResolutionChangedListener(BackKeyEvent _callback);
    static void RemoveResolutionChangedListener(const BackKeyEvent& _callback);
    // Tells every listener, at the end of the frame, that the usable screen changed.
    static void RefreshResolutionChanged();

    // The drag threshold for a screen density: D x T / 160, kept when not larger.
    static int ScaledDragThreshold(int _threshold, float _dpi);

protected:
    void OnInit() override;
    void OnFree() override;
    void Update() override;

private:
    engine::Routine ProcessGC();
    engine::Routine ProcessRefreshResolution();

    static inline std::vector<BackKeyEvent> mBackKeyCallback;
    static inline std::vector<BackKeyEvent> mResolutionChangedCallback;
    int mUnloadListener = 0;
    int mSceneChangedListener = 0;
};
