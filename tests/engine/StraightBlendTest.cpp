// Upright pictures blended by the engine: the same pixels as SDL's own blit of a picture with its
// own alpha, for the channel orders the software renderer draws in, and in a frame as it is drawn.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Drawables.h"
#include "engine/Random.h"
#include "engine/SdlRenderer.h"
#include "engine/SoftwareRaster.h"
#include "engine/Widgets.h"
#include "harness/TestApp.h"

using testing_support::TestApp;

namespace {

// Every alpha from 0 to 255 against varied colours, and a target with varied alpha of its own.
std::vector<uint32_t> Pixels(int _count, uint32_t _seed) {
    std::vector<uint32_t> p(static_cast<size_t>(_count));
    uint32_t x = _seed;
    for (int i = 0; i < _count; ++i) {
        x = x * 1664525u + 1013904223u;
        p[i] = (x >> 8 & 0x00FFFFFFu) | static_cast<uint32_t>(i % 256) << 24;
    }
    return p;
}

}  // namespace

TEST(StraightBlend, MatchesSdlsBlitInEachChannelOrder) {
    // Widths that leave every remainder of a group of pixels, a row pitch wider than the picture.
    constexpr int W = 67, H = 9, PITCH = 80;
    for (const uint32_t format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888}) {
        for (const uint32_t target :
             {format, static_cast<uint32_t>(format == SDL_PIXELFORMAT_ARGB8888 ? SDL_PIXELFORMAT_RGB888
                                                                               : SDL_PIXELFORMAT_BGR888)}) {
            std::vector<uint32_t> source = Pixels(W * H, 7), expected = Pixels(PITCH * H, 99);
            std::vector<uint32_t> ours = expected;
            SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(source.data(), W, H, 32, W * 4, format);
            SDL_Surface* to =
                SDL_CreateRGBSurfaceWithFormatFrom(expected.data(), W, H, 32, PITCH * 4, target);
            ASSERT_NE(from, nullptr);
            ASSERT_NE(to, nullptr);
            SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_BLEND);
            ASSERT_EQ(SDL_BlitSurface(from, nullptr, to, nullptr), 0);
            SDL_FreeSurface(from);
            SDL_FreeSurface(to);
            engine::BlendStraight(ours.data(), PITCH, source.data(), W, W, H);
            int differ = 0;
            for (int y = 0; y < H; ++y) {
                for (int x = 0; x < W; ++x) {
                    const size_t i = static_cast<size_t>(y) * PITCH + x;
                    if (ours[i] != expected[i] && differ++ < 5) {
                        ADD_FAILURE() << std::hex << "format " << target << " at " << std::dec << x << ","
                                      << y << std::hex << ": " << ours[i] << " != " << expected[i]
                                      << " (source " << source[static_cast<size_t>(y) * W + x] << ")";
                    }
                }
                // Past the picture's width the target is left as it was.
                for (int x = W; x < PITCH; ++x) {
                    const size_t i = static_cast<size_t>(y) * PITCH + x;
                    EXPECT_EQ(ours[i], expected[i]);
                }
            }
        }
    }
}

namespace {

// A picture with soft edges and a see-through middle stripe.
engine::SpriteRef SoftPicture(int _w, int _h, uint32_t _seed) {
    engine::Image image;
    image.width = _w;
    image.height = _h;
    image.pixels = Pixels(_w * _h, _seed);
    for (int y = 0; y < _h; ++y) {
        for (int x = 0; x < _w; ++x) {
            const int edge = std::min({x, y, _w - 1 - x, _h - 1 - y});
            uint32_t& p = image.pixels[static_cast<size_t>(y) * _w + x];
            if (edge >= 6 && std::abs(x - _w / 2) > 4) p |= 0xFF000000u;
        }
    }
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->texture = engine::SpriteStore::MakeTexture(image);
    sprite->region = {0, 0, static_cast<float>(_w), static_cast<float>(_h)};
    return sprite;
}

struct Frames {
    std::vector<uint64_t> hashes;  // each frame's pixels
    int blended = 0;               // quads the renderer blended itself, over all frames
    int partial = 0;               // frames drawn in part
};

// Pictures at their own size (some tinted, faded, clipped, under a label), one pulsing (drawn
// from its scaled copies once they repeat), moved at random, each frame's picture kept.
Frames DrawFrames(bool _blendsItself) {
    TestApp app{{.offscreen = true, .startGame = false, .dataDir = {}, .clock = {}}};
    auto* renderer = dynamic_cast<engine::SdlRenderer*>(&app.Engine().GetRenderer());
    renderer->KeepScaledCopies(true);
    renderer->SetBlendsItself(_blendsItself);
    app.Engine().SetClearColor(engine::Color::Rgb(0x336699));
    auto* canvas = app.Root().AddChild<engine::Canvas>("c", 0);
    std::vector<engine::SpriteNode*> pictures;
    for (int i = 0; i < 6; ++i) {
        std::string name = "p";
        name += std::to_string(i);
        auto* p = canvas->AddChild<engine::SpriteNode>(name, SoftPicture(40 + 13 * i, 30 + 9 * i, i));
        p->SetNativeSize();
        pictures.push_back(p);
    }
    pictures[1]->SetColor(engine::Color::Rgb(0xC08040));
    pictures[2]->SetAlpha(0.5f);
    auto* window = canvas->AddChild<engine::Node>("window");
    window->SetSize(150, 120);
    window->SetClipChildren(true);
    auto* inside = window->AddChild<engine::SpriteNode>("inside", SoftPicture(90, 70, 9));
    inside->SetNativeSize();
    auto* pulse = canvas->AddChild<engine::SpriteNode>("pulse", SoftPicture(100, 100, 11));
    auto* label = canvas->AddChild<engine::TextNode>("label", "12");
    label->SetSize(80, 50);
    label->SetColor(engine::Color::Rgb(0xFFEE88));
    engine::Random& random = engine::Random::Shared();
    Frames frames;
    std::string ignored;
    for (int frame = 0; frame < 64; ++frame) {
        const int step = frame % 8 < 4 ? frame % 8 : 8 - frame % 8;
        pulse->SetSize(100.f + 3 * step, 100.f + 3 * step);
        engine::SpriteNode* moved = pictures[static_cast<size_t>(random.Range(0, 6))];
        // Whole and half units: a half lands between pixels and goes to SDL.
        moved->SetPosition(
            static_cast<float>(random.Range(-300, 300)) + (random.Range(0, 4) == 0 ? 0.5f : 0.f),
            static_cast<float>(random.Range(-500, 500)));
        window->SetPosition(static_cast<float>(random.Range(-200, 200)),
                            static_cast<float>(random.Range(-400, 400)));
        inside->SetPosition(static_cast<float>(random.Range(-60, 60)),
                            static_cast<float>(random.Range(-50, 50)));
        if (frame % 10 == 5) label->SetText(std::to_string(frame));
        if (frame % 15 == 7) pictures[4]->SetActive(!pictures[4]->IsActiveSelf());
        app.Step();
        app.Engine().Screenshot("/dev/null", ignored);
        frames.blended += renderer->Stats().blendedItself;
        frames.partial += renderer->Stats().pixelsDrawn < 720 * 1280 / 2;
        uint64_t hash = 0xCBF29CE484222325ull;
        for (const uint32_t p : renderer->ReadPixels().value_or(engine::Image{}).pixels)
            hash = (hash ^ p) * 0x100000001B3ull;
        frames.hashes.push_back(hash);
    }
    return frames;
}

}  // namespace

TEST(StraightBlend, FramesLookAsWhenSdlBlendsEveryPicture) {
    engine::Random::Shared().Seed(5);
    const Frames ours = DrawFrames(true);
    engine::Random::Shared().Seed(5);
    const Frames sdls = DrawFrames(false);
    ASSERT_EQ(ours.hashes.size(), sdls.hashes.size());
    for (size_t f = 0; f < ours.hashes.size(); ++f)
        EXPECT_EQ(ours.hashes[f], sdls.hashes[f]) << "frame " << f;
    EXPECT_EQ(sdls.blended, 0);
    // Most frames blend a few pictures (the pulse from its copies among them) themselves.
    EXPECT_GT(ours.blended, 200);
    EXPECT_GT(ours.partial, 45) << "the frames were not drawn in part";
}
