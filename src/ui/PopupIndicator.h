// The busy indicator of game-services and video operations: it cannot be dismissed for
// MAX_DELAY_SEC, then a touch or the back key may close it.
#pragma once

#include "ui/Popup.h"

class UITextFont;

class PopupIndicator : public Popup {
public:
    static constexpr float MAX_DELAY_SEC = 15.0f;

    PopupIndicator() : Popup("PopupIndicator", eTYPE::DONT_DESTROY) {}
    std::string_view TypeName() const override { return "PopupIndicator"; }

    static PopupIndicator* Instance();
    static bool IsShowing() { return mIsShowing; }

    using Popup::Show;
    void Show() override;
    using Popup::Hide;
    void Hide() override;
    void SetOnClick(Callback _onClick) { mOnClick = std::move(_onClick); }
    // A touch on the indicator.
    void OnTouch();
    void ClickBack() override;
    float TimeShown() const { return mTime; }

protected:
    void OnInit() override;
    void OnFree() override;
    void OnDestroy() override;
    void Update() override;

private:
    static inline engine::Weak<PopupIndicator> mInst;
    static inline bool mIsShowing = false;

    engine::Node* mImg = nullptr;
    UITextFont* mTextCancel = nullptr;
    float mTime = 0;
    Callback mOnClick;
};
