// Canvas and button: the two building blocks every screen of the game is made of.
#pragma once

#include <functional>
#include <string>

#include "engine/Drawables.h"

namespace engine {

// A screen-space layer: its units are render pixels (100 per world unit), its rectangle is the
// whole render resolution around the camera's centre, and it draws in its own sorting order.
class Canvas : public Node {
public:
    explicit Canvas(std::string _name = "Canvas", int _sortingOrder = 0);
    std::string_view TypeName() const override { return "Canvas"; }

    // Follows the render resolution (it may change when the window does).
    void FitToScreen();

protected:
    void OnCreate() override { FitToScreen(); }
    void LateUpdate() override { FitToScreen(); }
};

// A picture that answers clicks: it dips while held and calls its listeners on a click.
class Button : public SpriteNode {
public:
    explicit Button(std::string _name = "Button", SpriteRef _sprite = nullptr);
    std::string_view TypeName() const override { return "Button"; }

    // Listeners run in the order they were added.
    int AddOnClick(std::function<void()> _listener);
    void RemoveOnClick(int _id);
    void ClearOnClick() { mListeners.clear(); }
    // A non-interactable button takes touches but does nothing, drawn dimmed.
    void SetInteractable(bool _interactable);
    bool IsInteractable() const { return mInteractable; }
    bool IsHeld() const { return mHeld; }
    // Runs the listeners as a click would.
    void InvokeClick();

protected:
    // What a click does; derived buttons add sounds or repeats around it.
    virtual void OnButtonClick() { InvokeClick(); }
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnClick(const PointerEvent&) override;
    void OnDisable() override;

private:
    struct Listener {
        int id;
        std::function<void()> fn;
    };
    std::vector<Listener> mListeners;
    int mNextListener = 1;
    bool mInteractable = true;
    bool mHeld = false;
    Vec2 mRestScale{1, 1};
};

}  // namespace engine
