// A button that clicks with the game's button sound.
#pragma once

#include <string>

#include "engine/Widgets.h"

class UIButton : public engine::Button {
public:
    static constexpr const char* CLICK_SOUND = "Sound/se_bt00";

    explicit UIButton(std::string _name = "Button", engine::SpriteRef _sprite = nullptr)
        : Button(std::move(_name), std::move(_sprite)) {}
    std::string_view TypeName() const override { return "UIButton"; }

    // A window's default button: Enter presses it.
    void SetAccept(bool _accept) { mIsAccept = _accept; }
    bool IsAccept() const { return mIsAccept; }
    // Pressed from the keyboard: the click's sound, then its listeners.
    void Press() { OnButtonClick(); }

protected:
    void OnButtonClick() override;

private:
    bool mIsAccept = false;
};
