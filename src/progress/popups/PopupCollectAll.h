// The offer to collect the gold of every house at twice the amount for a rewarded video.
#pragma once

#include "save/INT.h"
#include "ui/Popup.h"

class UITextFont;

class PopupCollectAll final : public Popup {
public:
    static constexpr float PANEL_HEIGHT = 640;

    PopupCollectAll() : Popup("PopupCollectAll") {}
    std::string_view TypeName() const override { return "PopupCollectAll"; }

    static PopupCollectAll* Open(const INT& _gold, Callback _onCollect);
    // "{gold} x2" as the counter shows it.
    static std::string CounterText(const INT& _gold);

    using Popup::Show;
    void Show(const INT& _gold, Callback _onCollect);
    // The video button: once the video has been watched, the collection runs after the popup has gone.
    void ClickNext() override;
    // The same, for a video that has been watched.
    void OnVideoWatched();
    UITextFont* Counter() const { return mImageCounter; }

protected:
    void OnInit() override;

private:
    UITextFont* mImageCounter = nullptr;
    Callback mOnCollectAll;
};
