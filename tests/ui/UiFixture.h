// A test application with a plain scene to open popups over, in a chosen language.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "data/Localize.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Widgets.h"
#include "harness/TestApp.h"
#include "ui/Popup.h"

namespace ui_test {

inline constexpr const char* PLAIN_SCENE = "Plain";

class UiTest : public ::testing::Test {
protected:
    explicit UiTest(bool _offscreen = false)
        : mApp(testing_support::TestAppOptions{
              .offscreen = _offscreen, .startGame = false, .dataDir = {}, .clock = {}}) {}

    void SetUp() override {
        Localize::ApplyLanguage(SystemLanguage::English);
        mApp.Engine().Scenes().Register(PLAIN_SCENE, [](engine::Node& _root) {
            auto* canvas = _root.AddChild<engine::Canvas>("Canvas", 0);
            auto* bg = canvas->AddChild<engine::SpriteNode>("Background");
            bg->SetColor(engine::Color::Rgb(0x3E8E63));
            bg->SetSize(720, 1280);
        });
        mApp.Engine().Scenes().LoadScene(PLAIN_SCENE);
        mApp.Step();
    }

    // The popup's path from the world root: scene root, popup, canvas, panel.
    static std::string PanelPath(const std::string& _popup) {
        return std::string(PLAIN_SCENE) + "/" + _popup + "/Canvas/Panel/";
    }

    // Steps until the popup accepts input (its show animation is four steps).
    void Settle(int _frames = 6) { mApp.Step(_frames); }

    engine::NullAudio* Audio() { return dynamic_cast<engine::NullAudio*>(&mApp.Engine().GetAudio()); }

    testing_support::TestApp mApp;
};

}  // namespace ui_test
