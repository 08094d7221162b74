// The question whether the table should finish the deal by itself.
#pragma once

#include "ui/Popup.h"

class PopupAutoComplete final : public Popup {
public:
    static constexpr float PANEL_HEIGHT = 560;

    PopupAutoComplete() : Popup("PopupAutoComplete") {}
    std::string_view TypeName() const override { return "PopupAutoComplete"; }
    using Popup::Show;

    // Shown without animation; closing it any way but yes runs _onNo.
    void Show(Callback _onYes, Callback _onNo);
    void ClickNext() override;
    void ClickBack() override { Popup::ClickBack(); }

protected:
    void OnInit() override;
    void OnFree() override;

private:
    Callback mOnYes;
};
