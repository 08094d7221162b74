// Pixels on the offscreen surface: nine-sliced panels draw without seams between their slices.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Drawables.h"
#include "engine/Widgets.h"
#include "harness/TestApp.h"

using testing_support::TestApp;

TEST(Render, NineSlicedPanelsHaveNoSeamsAtAnyPositionOrScale) {
    TestApp app({.offscreen = true, .startGame = false, .dataDir = {}, .clock = {}});
    app.Engine().SetClearColor(engine::Color::Black());
    auto* canvas = app.Root().AddChild<engine::Canvas>("c", 0);
    auto* panel = canvas->AddChild<engine::SpriteNode>("panel", engine::SpriteStore::RoundedRect(24));
    panel->SetSize(132, 118);
    panel->SetColor(engine::Color::Rgb(0x3366CC));
    const float offsets[] = {0.f, 0.25f, 0.5f, 0.7f, -270.f, -120.f, 30.f, 181.3f};
    const float scales[] = {1.f, 0.95f, 1.1f, 0.75f};
    int dark = 0;
    for (float offset : offsets) {
        for (float scale : scales) {
            panel->SetPosition(offset, offset * 1.3f);
            panel->SetScale(scale);
            app.Step();
            std::string ignored;  // the pixels are kept even though /dev/null takes no PNG
            app.Engine().Screenshot("/dev/null", ignored);
            const auto image = app.Engine().GetRenderer().ReadPixels();
            ASSERT_TRUE(image);
            // Well inside the panel (away from its rounded edge) every pixel has the panel's colour.
            const int cx = image->width / 2 + static_cast<int>(offset);
            const int cy = image->height / 2 - static_cast<int>(offset * 1.3f);
            const int hw = static_cast<int>(66 * scale) - 6, hh = static_cast<int>(59 * scale) - 30;
            for (int y = cy - hh; y <= cy + hh; ++y) {
                for (int x = cx - hw; x <= cx + hw; ++x) {
                    const uint32_t p = image->At(x, y);
                    const int r = p & 0xFF, g = (p >> 8) & 0xFF, b = (p >> 16) & 0xFF;
                    if (std::abs(r - 0x33) > 2 || std::abs(g - 0x66) > 2 || std::abs(b - 0xCC) > 2) ++dark;
                }
            }
        }
    }
    EXPECT_EQ(dark, 0) << "pixels inside the panel that are not the panel's colour";
}
