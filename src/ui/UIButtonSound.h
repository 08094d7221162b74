// Gives a button a sound of its own: a child of the button that plays its clip on every click.
#pragma once

#include <string>

#include "engine/Widgets.h"

class UIButtonSound : public engine::Node {
public:
    // _button: the button to sound (the parent when null); _clip: "Sound/..." path.
    explicit UIButtonSound(std::string _clip, engine::Button* _button = nullptr)
        : Node("ButtonSound"), mAudioClip(std::move(_clip)), mButton(_button) {}
    std::string_view TypeName() const override { return "UIButtonSound"; }

protected:
    void OnCreate() override;

private:
    std::string mAudioClip;
    engine::Button* mButton;
};
