// Turned pictures drawn by the engine's rasteriser: each quarter turn and mirror lands every
// pixel where turning the picture by hand puts it, a tint blends as SDL's does, nothing is
// written outside the clip, and a turned card drawn in part matches the frame drawn whole and
// keeps its colours when its picture was just drawn tinted.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/Drawables.h"
#include "engine/SoftwareRaster.h"
#include "engine/Widgets.h"
#include "harness/TestApp.h"

using engine::PixelRect;
using engine::TurnablePicture;
using engine::TurnedPlacement;
using engine::Vec2;

namespace {

constexpr int W = 6, H = 4, SIZE = 16;
constexpr uint32_t BACKGROUND = 0xFF102030u;

// Every pixel different, fully opaque.
std::vector<uint32_t> Picture() {
    std::vector<uint32_t> p(W * H);
    for (int i = 0; i < W * H; ++i) {
        const auto red = static_cast<uint32_t>(i * 10), green = static_cast<uint32_t>(200 - i * 7);
        p[i] = 0xFF000000u | red << 16 | green << 8 | 77u;
    }
    return p;
}

int Channel(uint32_t _pixel, int _shift) {
    return static_cast<int>((_pixel >> _shift) & 0xFF);
}

bool Near(uint32_t _a, uint32_t _b, int _tolerance = 2) {
    for (int shift = 0; shift < 32; shift += 8) {
        if (std::abs(Channel(_a, shift) - Channel(_b, shift)) > _tolerance) return false;
    }
    return true;
}

}  // namespace

TEST(Turned, QuarterTurnsAndMirrorsPutEveryPixelWhereTurningByHandDoes) {
    const std::vector<uint32_t> source = Picture();
    const TurnablePicture picture = TurnablePicture::FromStraight(source.data(), W, H, W);
    // Each case: where the picture's corners go (origin = its top-left pixel's corner), and which
    // source pixel lands on target pixel (x, y) counted from the placement's bounding box.
    struct Case {
        const char* what;
        TurnedPlacement place;
        int boxW, boxH;
        int (*sourceX)(int x, int y);
        int (*sourceY)(int x, int y);
    };
    const Vec2 o{4, 4};
    const Case cases[] = {
        {"upright", {o, {W, 0}, {0, H}}, W, H, [](int x, int) { return x; }, [](int, int y) { return y; }},
        {"a quarter turn counter-clockwise",
         {{4, 4 + W}, {0, -W}, {H, 0}},
         H,
         W,
         [](int, int y) { return W - 1 - y; },
         [](int x, int) { return x; }},
        {"half a turn",
         {{4 + W, 4 + H}, {-W, 0}, {0, -H}},
         W,
         H,
         [](int x, int) { return W - 1 - x; },
         [](int, int y) { return H - 1 - y; }},
        {"three quarters",
         {{4 + H, 4}, {0, W}, {-H, 0}},
         H,
         W,
         [](int, int y) { return y; },
         [](int x, int) { return H - 1 - x; }},
        {"mirrored by its placement",
         {{4 + W, 4}, {-W, 0}, {0, H}},
         W,
         H,
         [](int x, int) { return W - 1 - x; },
         [](int, int y) { return y; }},
        {"read right to left",
         {o, {W, 0}, {0, H}, true, false},
         W,
         H,
         [](int x, int) { return W - 1 - x; },
         [](int, int y) { return y; }},
        {"read bottom to top",
         {o, {W, 0}, {0, H}, false, true},
         W,
         H,
         [](int x, int) { return x; },
         [](int, int y) { return H - 1 - y; }},
    };
    for (const auto& c : cases) {
        std::vector<uint32_t> target(SIZE * SIZE, BACKGROUND);
        engine::BlendTurned(target.data(), SIZE, {0, 0, SIZE, SIZE}, picture, c.place);
        for (int y = 0; y < SIZE; ++y) {
            for (int x = 0; x < SIZE; ++x) {
                const bool inside = x >= 4 && x < 4 + c.boxW && y >= 4 && y < 4 + c.boxH;
                const uint32_t want =
                    inside ? source[c.sourceY(x - 4, y - 4) * W + c.sourceX(x - 4, y - 4)] : BACKGROUND;
                EXPECT_TRUE(Near(target[y * SIZE + x], want))
                    << c.what << " at " << x << "," << y << ": " << std::hex << target[y * SIZE + x]
                    << " not " << want;
            }
        }
    }
}

TEST(Turned, ATintBlendsTheColourAndNothingIsWrittenOutsideTheClip) {
    const std::vector<uint32_t> white(W * H, 0xFFFFFFFFu);
    const TurnablePicture picture = TurnablePicture::FromStraight(white.data(), W, H, W);
    std::vector<uint32_t> target(SIZE * SIZE, 0xFF000000u);
    const PixelRect clip{0, 0, 6, SIZE};  // cuts the picture (x 4..10) after two columns
    // Half alpha, red only (in the pictures' order: a, then three channels).
    const int64_t written =
        engine::BlendTurned(target.data(), SIZE, clip, picture, {{4, 4}, {W, 0}, {0, H}}, 0x80FF0000u);
    EXPECT_EQ(written, 2 * H);
    EXPECT_TRUE(Near(target[5 * SIZE + 4], 0xFF800000u)) << std::hex << target[5 * SIZE + 4];
    EXPECT_EQ(target[5 * SIZE + 6], 0xFF000000u) << "outside the clip";
    EXPECT_EQ(target[2 * SIZE + 4], 0xFF000000u) << "outside the picture";
}

// A turning card on the software renderer: frames drawn in part equal the same frames drawn whole.
TEST(Turned, ATurningCardDrawnInPartMatchesTheWholeFrame) {
    testing_support::TestApp app({.offscreen = true, .startGame = false, .dataDir = {}, .clock = {}});
    auto* canvas = app.Root().AddChild<engine::Canvas>("c", 0);
    auto* back = canvas->AddChild<engine::SpriteNode>("back", engine::SpriteStore::White());
    back->SetSize(720, 1280);
    back->SetColor(engine::Color::Rgb(0x306040));
    engine::Image face;
    face.width = 120;
    face.height = 168;
    face.pixels.resize(static_cast<size_t>(face.width) * face.height);
    for (int y = 0; y < face.height; ++y) {
        for (int x = 0; x < face.width; ++x) {
            const bool corner = (x < 8 || x >= face.width - 8) && (y < 8 || y >= face.height - 8);
            face.pixels[static_cast<size_t>(y) * face.width + x] =
                corner ? 0u
                       : 0xFF000000u | static_cast<uint32_t>(x * 2) << 16 | static_cast<uint32_t>(y) << 8 |
                             0x40u;
        }
    }
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->texture = engine::SpriteStore::MakeTexture(face);
    sprite->region = {0, 0, 120, 168};
    // Its shadow, the same picture tinted black, is drawn just before it (and tints the texture).
    auto* shadow = canvas->AddChild<engine::SpriteNode>("shadow", sprite);
    shadow->SetSize(96, 134);
    shadow->SetColor(engine::Color{0, 0, 0, 0.5f});
    auto* card = canvas->AddChild<engine::SpriteNode>("card", sprite);
    card->SetSize(96, 134);
    std::string ignored;
    for (int frame = 0; frame < 6; ++frame) {
        card->SetPosition(-150 + frame * 41.f, 100 - frame * 23.f);
        shadow->SetPosition(card->Position().x + 4, card->Position().y - 6);
        card->SetRotation(10 + frame * 33.f);
        card->SetAlpha(frame == 4 ? 0.6f : 1.f);
        app.Step();
        app.Engine().Screenshot("/dev/null", ignored);
        const auto partly = app.Engine().GetRenderer().ReadPixels();
        app.Engine().GetRenderer().Invalidate();
        app.Engine().Screenshot("/dev/null", ignored);
        const auto whole = app.Engine().GetRenderer().ReadPixels();
        ASSERT_TRUE(partly && whole);
        int differing = 0, lit = 0;
        for (size_t i = 0; i < whole->pixels.size(); ++i) {
            differing += partly->pixels[i] != whole->pixels[i];
            lit += (whole->pixels[i] & 0xFF) == 0x40;  // the card's own blue channel
        }
        EXPECT_EQ(differing, 0) << "frame " << frame;
        if (frame != 4) {
            EXPECT_GT(lit, 96 * 134 / 2) << "frame " << frame << ": the card is not drawn";
        }
    }
}
