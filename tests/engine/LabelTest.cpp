// Labels keep the text block they drew, and draw a new one whenever what they show changes.
#include <gtest/gtest.h>

#include <functional>

#include "engine/Drawables.h"
#include "engine/Text.h"
#include "engine/Widgets.h"
#include "harness/TestApp.h"

using testing_support::TestApp;

namespace {

// Invalidates first so that an unchanged scene is drawn again too. The screenshot is made only for
// its drawing, hence the null device; the pixels are read back from the renderer. A failed read
// gives an empty image, and two of those in a row would fail the inequality checks below.
engine::Image Draw(TestApp& _app) {
    std::string ignored;
    _app.Engine().GetRenderer().Invalidate();
    _app.Engine().Screenshot("/dev/null", ignored);
    return _app.Engine().GetRenderer().ReadPixels().value_or(engine::Image{});
}

}  // namespace

TEST(Label, ALabelThatStaysMakesNothingNewAndOneThatChangesShowsIt) {
    TestApp app({.offscreen = true, .startGame = false, .dataDir = {}, .clock = {}});
    auto* canvas = app.Root().AddChild<engine::Canvas>("c", 0);
    auto* label = canvas->AddChild<engine::TextNode>("label", "Stage 12");
    label->SetFontSize(48);
    label->SetSize(300, 80);
    label->SetBestFit(true, 12);
    engine::Image shown = Draw(app);
    // Counted after the first draw, which had to make the label's block; the second draw must add
    // none.
    const int blocks = engine::TextSystem::Main().BlocksMade();
    EXPECT_EQ(Draw(app).pixels, shown.pixels);
    EXPECT_EQ(engine::TextSystem::Main().BlocksMade(), blocks);

    // The changes pile up on one label, so each picture is compared with the one just before it,
    // not with the first.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"text", [&] { label->SetText("Stage 13"); }},
        {"colour", [&] { label->SetColor(engine::Color::Rgb(0xE8453C)); }},
        {"font size", [&] { label->SetFontSize(36); }},
        {"outline", [&] { label->SetOutline(3, engine::Color::Black()); }},
        {"a narrower box, so the best fit shrinks it", [&] { label->SetSize(120, 80); }},
        {"its scale on the screen", [&] { label->SetScale(1.5f); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        const engine::Image next = Draw(app);
        EXPECT_NE(next.pixels, shown.pixels) << what;
        shown = next;
    }
}
