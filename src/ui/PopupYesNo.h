// A yes/no question: yes runs its own callback, no and the back key run the close callback.
#pragma once

#include <string>

#include "ui/Popup.h"

class UITextFont;

class PopupYesNo : public Popup {
public:
    static constexpr float PANEL_HEIGHT = 560;

    PopupYesNo() : PopupYesNo("PopupYesNo") {}
    std::string_view TypeName() const override { return "PopupYesNo"; }
    using Popup::Show;

    virtual void Show(const std::string& _msg, Callback _onYes, Callback _onNo);
    void ClickNext() override;
    void ClickBack() override { Popup::ClickBack(); }

    bool IsClickHide = true;
    const std::string& Message() const;

protected:
    explicit PopupYesNo(std::string _name) : Popup(std::move(_name)) {}
    void OnInit() override;
    void OnFree() override;

    UITextFont* mTextMsg = nullptr;
    Callback mOnYes;
};
