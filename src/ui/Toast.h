// A short message that fades in, stays a second and fades out by itself; one per application.
#pragma once

#include <string>

#include "engine/Widgets.h"
#include "ui/OBJ.h"

class UITextFont;

class Toast : public OBJ {
public:
    static constexpr float MAX_ALPHA = 0.75f;
    static constexpr float FADE_TIME = 0.1f;
    static constexpr float SHOW_TIME = 1.0f;
    static constexpr float BG_MARGIN = 50;
    static constexpr int SORTING_ORDER = 1000;

    Toast() : OBJ("Toast") {}
    std::string_view TypeName() const override { return "Toast"; }

    static Toast* Instance();
    static bool Exists() { return static_cast<bool>(mInst); }

    // A second toast replaces the first at once, starting again from transparent.
    void Show(const std::string& _msg);
    void Hide();
    bool IsVisible() const;
    float Opacity() const;
    const std::string& Message() const;

protected:
    void OnInit() override;
    void OnDestroy() override;

private:
    engine::Routine ProcessShow();

    static inline engine::Weak<Toast> mInst;
    engine::Canvas* mCanvas = nullptr;
    engine::Node* mCanvasGroup = nullptr;
    engine::SpriteNode* mBg = nullptr;
    UITextFont* mText = nullptr;
    uint64_t mRoutine = 0;
};
