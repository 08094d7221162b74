// A message with one button.
#pragma once

#include <string>

#include "ui/Popup.h"

class UITextFont;

class PopupOK : public Popup {
public:
    static constexpr float PANEL_HEIGHT = 560;

    PopupOK() : Popup("PopupOK") {}
    std::string_view TypeName() const override { return "PopupOK"; }
    // The base's Show(bool, callback) stays hidden: Show("text", callback) would pick it, the
    // text turning into a bool.
    void Show(const std::string& _msg) { Show(true, _msg, nullptr); }
    void Show(const std::string& _msg, Callback _onClose) { Show(true, _msg, std::move(_onClose)); }
    // _isHide false: the buttons and the back key only call _onClose; the caller closes it.
    virtual void Show(bool _isHide, const std::string& _msg, Callback _onClose);

    void ClickBack() override;
    void ClickNext() override;
    bool IsClickHide() const { return mIsClickHide; }
    const std::string& Message() const;

protected:
    void OnInit() override;

private:
    UITextFont* mTextMsg = nullptr;
    bool mIsClickHide = true;
};
