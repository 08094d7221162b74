// The software renderer's scaled copies: a picture drawn from its copy looks like the one scaled
// afresh, copies are made once per size and colour, and they go with their picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/Drawables.h"
#include "engine/SdlRenderer.h"
#include "engine/Widgets.h"
#include "harness/TestApp.h"

using testing_support::TestApp;

namespace {

// A picture with soft edges, stripes and a diagonal, so that any error of sampling shows.
engine::SpriteRef Pattern(int _w, int _h) {
    engine::Image image;
    image.width = _w;
    image.height = _h;
    image.pixels.resize(static_cast<size_t>(_w) * _h);
    for (int y = 0; y < _h; ++y) {
        for (int x = 0; x < _w; ++x) {
            const uint32_t r = (x * 255) / _w, g = (y % 16) < 8 ? 230 : 40, b = ((x + y) % 24) * 10;
            const int edge = std::min({x, y, _w - 1 - x, _h - 1 - y});
            const uint32_t a = edge >= 12 ? 255 : static_cast<uint32_t>(edge * 21);
            image.pixels[static_cast<size_t>(y) * _w + x] = r | g << 8 | b << 16 | a << 24;
        }
    }
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->texture = engine::SpriteStore::MakeTexture(image);
    sprite->region = {0, 0, static_cast<float>(_w), static_cast<float>(_h)};
    return sprite;
}

struct Scene {
    TestApp app{{.offscreen = true, .startGame = false, .dataDir = {}, .clock = {}}};
    engine::SdlRenderer* renderer = nullptr;
    engine::SpriteNode* picture = nullptr;

    Scene() {
        app.Engine().SetClearColor(engine::Color::Rgb(0x336699));
        renderer = dynamic_cast<engine::SdlRenderer*>(&app.Engine().GetRenderer());
        renderer->KeepScaledCopies(true);
        auto* canvas = app.Root().AddChild<engine::Canvas>("c", 0);
        picture = canvas->AddChild<engine::SpriteNode>("picture", Pattern(300, 220));
    }
    // The whole frame, drawn as the player sees it.
    engine::Image Draw() {
        std::string ignored;
        renderer->Invalidate();
        app.Engine().Screenshot("/dev/null", ignored);
        return renderer->ReadPixels().value_or(engine::Image{});
    }
};

int LargestDifference(const engine::Image& _a, const engine::Image& _b) {
    int largest = 0;
    for (size_t i = 0; i < _a.pixels.size(); ++i) {
        for (int shift = 0; shift < 24; shift += 8) {
            const int a = static_cast<int>((_a.pixels[i] >> shift) & 0xFF);
            const int b = static_cast<int>((_b.pixels[i] >> shift) & 0xFF);
            largest = std::max(largest, std::abs(a - b));
        }
    }
    return largest;
}

}  // namespace

TEST(ScaledCopy, APictureDrawnFromItsCopyLooksLikeOneScaledAfresh) {
    struct Case {
        float w, h;
        engine::Color tint;
    };
    const Case cases[] = {
        {203, 151, engine::Color::White()},        // shrunk
        {457, 333, engine::Color::White()},        // grown
        {203, 151, engine::Color::Rgb(0xBCEA65)},  // with a steady tint, mixed into the copy
        {203, 151, engine::Color{1, 1, 1, 0.6f}},  // half see-through: tinted as it is drawn
        {301, 220, engine::Color::Rgb(0x9AA8D8)},  // a pixel wider: sampled nearest
    };
    for (const auto& c : cases) {
        Scene scene;
        scene.picture->SetSize(c.w, c.h);
        scene.picture->SetPosition(-37.4f, 81.3f);
        scene.picture->SetColor(c.tint);
        const engine::Image fresh = scene.Draw();  // seen once: scaled as it is drawn
        const engine::Image copied = scene.Draw();
        ASSERT_EQ(scene.renderer->ScaledCopies().CopiesMade(), 1) << c.w << " x " << c.h;
        ASSERT_EQ(fresh.pixels.size(), copied.pixels.size());
        // SDL's blenders round a little differently with and without a tint.
        EXPECT_LE(LargestDifference(fresh, copied), 3) << c.w << " x " << c.h;
    }
}

TEST(ScaledCopy, ACopyIsMadeOncePerSizeAndGoesWithItsPictureOrTheScreen) {
    Scene scene;
    scene.picture->SetSize(200, 150);
    for (int i = 0; i < 4; ++i) scene.Draw();
    EXPECT_EQ(scene.renderer->ScaledCopies().CopiesMade(), 1);
    EXPECT_EQ(scene.renderer->ScaledCopies().Count(), 1u);
    // Each step of a pulse is its own copy, made on its second showing.
    scene.picture->SetSize(210, 157);
    scene.Draw();
    EXPECT_EQ(scene.renderer->ScaledCopies().CopiesMade(), 1);
    scene.Draw();
    EXPECT_EQ(scene.renderer->ScaledCopies().CopiesMade(), 2);
    // A size that changes every frame never makes one.
    for (int i = 0; i < 5; ++i) {
        scene.picture->SetSize(220.f + 3 * i, 160.f + 2 * i);
        scene.Draw();
    }
    EXPECT_EQ(scene.renderer->ScaledCopies().CopiesMade(), 2);
    // The picture released, its copies go.
    scene.picture->SetSprite(engine::SpriteStore::White());
    scene.Draw();
    EXPECT_EQ(scene.renderer->ScaledCopies().Count(), 0u);

    scene.picture->SetSprite(Pattern(64, 64));
    scene.picture->SetSize(100, 100);
    scene.Draw();
    scene.Draw();
    EXPECT_EQ(scene.renderer->ScaledCopies().Count(), 1u);
    // The screen that kept them closes.
    scene.renderer->KeepScaledCopies(false);
    EXPECT_EQ(scene.renderer->ScaledCopies().Count(), 0u);
    EXPECT_EQ(scene.renderer->ScaledCopies().Bytes(), 0u);
    scene.Draw();
    scene.Draw();
    EXPECT_EQ(scene.renderer->ScaledCopies().Count(), 0u);
}

TEST(ScaledCopy, TheBudgetHoldsWithinAFrameAndTinySourcesMakeNone) {
    Scene scene;
    scene.picture->SetActive(false);
    auto* canvas = scene.app.Root().Find("c");
    ASSERT_NE(canvas, nullptr);
    // Six pictures of about 3.4 MB each at this size: more than the budget in one frame (a popup's
    // new pictures over a screen's copies).
    constexpr int PICTURES = 6;
    constexpr float DRAWN_W = 700, DRAWN_H = 1200;
    for (int i = 0; i < PICTURES; ++i) {
        auto* node = canvas->AddChild<engine::SpriteNode>("big" + std::to_string(i), Pattern(300, 220));
        node->SetSize(DRAWN_W, DRAWN_H);
    }
    scene.Draw();
    scene.Draw();
    const auto& copies = scene.renderer->ScaledCopies();
    const size_t each = static_cast<size_t>(DRAWN_W * DRAWN_H) * 4;
    const auto fit = static_cast<int>(engine::ScaledCache::MAX_BYTES / each);
    EXPECT_EQ(copies.CopiesMade(), fit);
    EXPECT_EQ(copies.Count(), static_cast<size_t>(fit));

    // A source of a few pixels stretched over a panel is drawn as it is: no copy of the panel's size.
    for (int i = 0; i < PICTURES; ++i) canvas->Find("big" + std::to_string(i))->Destroy();
    auto* panel = canvas->AddChild<engine::SpriteNode>("panel", Pattern(4, 4));
    panel->SetSize(500, 700);
    panel->SetColor(engine::Color::Rgb(0x5b9ac9));
    const int made = copies.CopiesMade();
    for (int i = 0; i < 3; ++i) scene.Draw();
    EXPECT_EQ(copies.CopiesMade(), made);
}

TEST(ScaledCopy, APictureOutsideTheRedrawnPlaceKeepsItsCopy) {
    Scene scene;
    scene.picture->SetSize(200, 150);
    scene.Draw();
    scene.Draw();
    ASSERT_EQ(scene.renderer->ScaledCopies().CopiesMade(), 1);
    // Only a small dot far from the picture changes, frame after frame, for longer than an unused
    // copy is kept: the picture is still shown, so its copy must stay.
    auto* canvas = scene.app.Root().Find("c");
    ASSERT_NE(canvas, nullptr);
    auto* dot = canvas->AddChild<engine::SpriteNode>("dot", engine::SpriteStore::White());
    dot->SetSize(8, 8);
    std::string ignored;
    int64_t largestDrawn = 0;
    for (int i = 0; i < engine::ScaledCache::MAX_IDLE_FRAMES + 60; ++i) {
        dot->SetPosition({500.f, 900.f + static_cast<float>(i % 2)});
        scene.app.Step();
        scene.app.Engine().Screenshot("/dev/null", ignored);
        if (i > 0) largestDrawn = std::max(largestDrawn, scene.renderer->Stats().pixelsDrawn);
    }
    EXPECT_LT(largestDrawn, 1000) << "the frames were not drawn in part";
    EXPECT_EQ(scene.renderer->ScaledCopies().Count(), 1u);
    scene.Draw();
    EXPECT_EQ(scene.renderer->ScaledCopies().CopiesMade(), 1) << "the copy was let go and made again";
}
