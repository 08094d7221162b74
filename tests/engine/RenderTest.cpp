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

// A picture of one colour (a shade over the screen) is drawn as a filled rectangle: it looks the
// same as a picture that differs from it in one corner pixel only and is drawn as a picture.
TEST(Render, AOneColourPictureDrawnAsAFillLooksLikeThePicture) {
    TestApp app({.offscreen = true, .startGame = false, .dataDir = {}, .clock = {}});
    auto* canvas = app.Root().AddChild<engine::Canvas>("c", 0);
    auto* back = canvas->AddChild<engine::SpriteNode>("back", engine::SpriteStore::White());
    back->SetSize(720, 1280);
    back->SetColor(engine::Color::Rgb(0x80A0C0));
    const auto picture = [](bool _oneCorner) {
        engine::Image image;
        image.width = image.height = 8;
        image.pixels.assign(64, 0xB0306090u);  // translucent: blended over the background
        if (_oneCorner) image.pixels[63] = 0xB0306091u;
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->texture = engine::SpriteStore::MakeTexture(image);
        sprite->region = {0, 0, 8, 8};
        return sprite;
    };
    auto* shade = canvas->AddChild<engine::SpriteNode>("shade", picture(false));
    std::string ignored;
    std::optional<engine::Image> images[2];
    for (int i = 0; i < 2; ++i) {
        shade->SetSprite(picture(i == 1));
        shade->SetSize(301.5f, 207.25f);
        shade->SetPosition(13.25f, -40.5f);
        shade->SetColor(engine::Color{0.9f, 1.f, 0.8f, 0.75f});
        app.Step();
        app.Engine().GetRenderer().Invalidate();
        app.Engine().Screenshot("/dev/null", ignored);
        images[i] = app.Engine().GetRenderer().ReadPixels();
        ASSERT_TRUE(images[i]);
    }
    int differing = 0, shaded = 0;
    const int cx = images[0]->width / 2, cy = images[0]->height / 2;
    for (int y = 0; y < images[0]->height; ++y) {
        for (int x = 0; x < images[0]->width; ++x) {
            const uint32_t a = images[0]->At(x, y), b = images[1]->At(x, y);
            shaded += a != images[0]->At(0, 0);
            // The far corner of the picture, where the two differ, is left out.
            if (x > cx + 13 + 150 - 45 && y > cy + 40 + 103 - 35) continue;
            for (int shift = 0; shift < 24; shift += 8) {
                differing += std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                      static_cast<int>((b >> shift) & 0xFF)) > 1;
            }
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_NEAR(shaded, 301 * 207, 301 + 207 + 4) << "the shade covers its rectangle";
}
