// The base of every popup: made by name, stacked above the others, shown and hidden with a short
// scale animation, closed by the back key, reporting through one close callback.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/Widgets.h"
#include "ui/OBJ.h"

class Popup : public WND {
public:
    enum class eTYPE { DESTROY = 0, DONT_DESTROY = 1 };
    using Callback = std::function<void()>;
    // Builds a popup of one name; each popup class registers its own (in place of a packaged
    // "Popup/" + name template).
    using Factory = std::function<std::unique_ptr<Popup>()>;

    static constexpr const char* SHOW_SOUND = "Sound/se_popup00";

    std::string_view TypeName() const override { return "Popup"; }

    static bool RegisterFactory(const std::string& _name, Factory _factory);
    static bool HasFactory(const std::string& _name);
    static std::vector<std::string> FactoryNames();

    // The popup registered under _name, or a new one made from its factory in the current scene.
    // A registered popup of another type is a programming error (std::bad_cast), and so is a name
    // without a factory (std::logic_error).
    template <class T>
    static T* Make(const std::string& _name);
    // The registered popup under _name, or null.
    static Popup* Find(const std::string& _name);

    // True while any registered popup is active.
    static bool IsShowing();
    // The sorting order given to the most recently shown popup.
    static int CanvasOrder() { return mCanvasOrder; }

    virtual void Show() { Show(true, nullptr); }
    virtual void Show(Callback _onClose) { Show(true, std::move(_onClose)); }
    virtual void Show(bool _ani, Callback _onClose);
    virtual void Hide() { Hide(mIsEnableAnimating); }
    virtual void Hide(bool _ani);
    void SetOnClose(Callback _onClose) { mOnClose = std::move(_onClose); }
    void ClickBack() override;
    // Enter presses the panel's one default button when exactly one shows, else the confirm
    // action; nothing while the popup is not ready or is locked (PopupKeys.cpp).
    void ClickAccept() override;

    bool IsReady() const { return mIsReady; }
    bool IsEnableAnimating() const { return mIsEnableAnimating; }
    bool IsLocked() const;
    eTYPE Type() const { return mTYPE; }
    engine::Canvas* GetCanvas() const { return mCanvas; }
    engine::Node* Panel() const { return mPanel; }

protected:
    explicit Popup(std::string _name, eTYPE _type = eTYPE::DESTROY) : WND(std::move(_name)), mTYPE(_type) {}

    // Builds the canvas, backdrop, panel and lock; derived popups fill Panel() after calling it.
    void OnInit() override;
    void OnFree() override;
    // Once the show animation has ended (at once without animation).
    virtual void OnShow() {}
    // Runs the close callback (taken out first, so that a callback that shows this popup again
    // keeps its new one).
    void RunOnClose();
    void SetLock(bool _on);
    const Callback& OnCloseCallback() const { return mOnClose; }
    engine::Node* Backdrop() const { return mBackdrop; }

private:
    engine::Routine ProcessShow(int _state, float _scale);
    engine::Routine ProcessHide(int _state, float _scale);
    void FinishShow();
    void FinishHide();
    void ApplyScale(float _scale);
    static Popup* MakeRegistered(const std::string& _name);

    static constexpr int BaseCanvaseOrder = 10;
    static inline int mCanvasOrder = BaseCanvaseOrder;
    static std::map<std::string, engine::Weak<Popup>>& Registry();
    static std::map<std::string, Factory>& Factories();

    eTYPE mTYPE;
    engine::Canvas* mCanvas = nullptr;
    engine::Node* mBackdrop = nullptr;
    engine::Node* mPanel = nullptr;
    engine::Node* mLockObj = nullptr;
    Callback mOnClose;
    bool mIsEnableAnimating = true;
    bool mIsReady = false;
};

template <class T>
T* Popup::Make(const std::string& _name) {
    Popup* popup = MakeRegistered(_name);
    T* typed = dynamic_cast<T*>(popup);
    if (typed == nullptr) throw std::bad_cast();
    return typed;
}

// Registers a popup class under its name at start-up: POPUP_FACTORY(PopupOK) in its .cpp.
#define POPUP_FACTORY(Type)                                                     \
    namespace {                                                                 \
    [[maybe_unused]] const bool Type##Registered =                              \
        Popup::RegisterFactory(#Type, [] { return std::make_unique<Type>(); }); \
    }
