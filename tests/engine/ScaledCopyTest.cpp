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

// Frames drawn in part pass over most pictures without looking up their copies again: they
// remember what the frame before found. Frames and copies are the same as when every picture is
// looked up afresh, through a pulse whose steps make copies of their own, a dot that moves, a
// picture that changes size once, and a picture that goes.
TEST(ScaledCopy, RememberedCopiesDrawWhatLookingEachUpDraws) {
    struct Seen {
        uint64_t pixels = 0;  // a hash of the frame's pixels
        int made = 0;
        size_t count = 0, bytes = 0;
        int64_t drawn = 0;
    };
    auto run = [](bool _recalls) {
        Scene scene;
        scene.renderer->ScaledCopies().SetRecallsUses(_recalls);
        scene.picture->SetSize(200, 150);
        scene.picture->SetPosition(-150, 300);
        auto* canvas = scene.app.Root().Find("c");
        std::vector<engine::SpriteNode*> stills;
        for (int i = 0; i < 5; ++i) {
            auto* still = canvas->AddChild<engine::SpriteNode>("still" + std::to_string(i), Pattern(120, 90));
            still->SetSize(90.f + 7 * i, 70.f + 5 * i);
            still->SetPosition(-250.f + 110 * i, -300);
            if (i % 2 == 1) still->SetColor(engine::Color::Rgb(0xC0D0A0));
            stills.push_back(still);
        }
        auto* pulse = canvas->AddChild<engine::SpriteNode>("pulse", Pattern(100, 100));
        pulse->SetPosition(100, 100);
        auto* dot = canvas->AddChild<engine::SpriteNode>("dot", engine::SpriteStore::Circle(6));
        dot->SetSize(12, 12);
        std::vector<Seen> frames;
        std::string ignored;
        for (int frame = 0; frame < 72; ++frame) {
            const int step = frame % 12 < 6 ? frame % 12 : 12 - frame % 12;
            pulse->SetSize(100.f + 3 * step, 100.f + 3 * step);
            dot->SetPosition(frame % 3 == 0 ? 101.f : 100.f, 40);
            if (frame == 30) stills[2]->SetSize(140, 100);
            if (frame == 50) stills[4]->SetActive(false);
            scene.app.Step();
            scene.app.Engine().Screenshot("/dev/null", ignored);
            const auto& copies = scene.renderer->ScaledCopies();
            Seen seen{0, copies.CopiesMade(), copies.Count(), copies.Bytes(),
                      scene.renderer->Stats().pixelsDrawn};
            for (const uint32_t p : scene.renderer->ReadPixels().value_or(engine::Image{}).pixels) {
                seen.pixels = (seen.pixels ^ p) * 0x100000001B3ull;
            }
            frames.push_back(seen);
        }
        return frames;
    };
    const std::vector<Seen> remembered = run(true);
    const std::vector<Seen> lookedUp = run(false);
    ASSERT_EQ(remembered.size(), lookedUp.size());
    int partial = 0;
    for (size_t f = 0; f < remembered.size(); ++f) {
        EXPECT_EQ(remembered[f].pixels, lookedUp[f].pixels) << "frame " << f;
        EXPECT_EQ(remembered[f].made, lookedUp[f].made) << "frame " << f;
        EXPECT_EQ(remembered[f].count, lookedUp[f].count) << "frame " << f;
        EXPECT_EQ(remembered[f].bytes, lookedUp[f].bytes) << "frame " << f;
        EXPECT_EQ(remembered[f].drawn, lookedUp[f].drawn) << "frame " << f;
        partial += remembered[f].drawn > 0 && remembered[f].drawn < 100000;
    }
    EXPECT_GT(partial, 60) << "the frames were not drawn in part";
    // The picture and five stills, one of them again at its new size, and six steps of the pulse.
    EXPECT_EQ(remembered.back().made, 13);
}
