// Keeps a panel inside the device's safe area (the screen free of notches and rounded corners).
#pragma once

#include "ui/OBJ.h"

class SafeAreaPanel : public OBJ {
public:
    explicit SafeAreaPanel(std::string _name = "SafeArea") : OBJ(std::move(_name)) {}
    std::string_view TypeName() const override { return "SafeAreaPanel"; }

    // The anchors for a safe area (x, y, w, h) on a screen of W x H pixels.
    static void Anchors(engine::Rect _safeArea, engine::Vec2 _screen, engine::Vec2& _min, engine::Vec2& _max);
    void Refresh();
    bool isStarted = false;

protected:
    void OnInit() override;
    void OnFree() override;
    void OnStart() override;
    void OnEnable() override;
};
