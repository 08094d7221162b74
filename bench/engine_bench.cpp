// The engine's cost per frame: updates, sequences and draw submission on the null back end, for
// a scene of 100 nodes of which 52 sprites move every frame (a table with every card in flight);
// the software renderer's turned pictures: 52 cards turned over a window-sized surface; a
// see-through picture the size of the town's stage button blended at its own size, by the
// engine and by SDL; and the card sheet loaded into a software texture, decoded in place or
// through a decoded copy.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Drawables.h"
#include "engine/SdlRenderer.h"
#include "engine/SoftwareRaster.h"
#include "engine/Widgets.h"
#include "harness/TestApp.h"

namespace {

// Flies in a circle, one step per frame, from a sequence, as cards fly to their piles.
class Flyer : public engine::SpriteNode {
public:
    explicit Flyer(int _index) : SpriteNode("card" + std::to_string(_index)), mIndex(_index) {
        SetSize(96, 134);
    }
    engine::Routine Fly() {
        for (int frame = 0;; ++frame) {
            const float angle = (frame + mIndex * 7) * 0.05f;
            SetPosition(std::cos(angle) * 250.f, std::sin(angle) * 400.f);
            SetRotation(static_cast<float>(frame % 360));
            co_await engine::NextFrame();
        }
    }

protected:
    void OnStart() override { StartRoutine(Fly()); }

private:
    int mIndex;
};

void BM_FrameWith52MovingSprites(benchmark::State& _state) {
    testing_support::TestApp app;
    app.Engine().SetAlwaysDraw(true);
    auto* canvas = app.Root().AddChild<engine::Canvas>("Table", 0);
    auto* felt = canvas->AddChild<engine::SpriteNode>("Felt");
    felt->SetAnchors({0, 0}, {1, 1});
    // 47 still nodes: pile outlines, labels and buttons around the table.
    for (int i = 0; i < 40; ++i) {
        auto* outline = canvas->AddChild<engine::SpriteNode>("pile" + std::to_string(i),
                                                             engine::SpriteStore::RoundedRect(12));
        outline->SetSize(96, 134);
        outline->SetPosition(-300.f + (i % 7) * 100.f, 400.f - (i / 7) * 150.f);
    }
    for (int i = 0; i < 6; ++i) canvas->AddChild<engine::Node>("group" + std::to_string(i));
    for (int i = 0; i < 52; ++i) canvas->AddChild<Flyer>(i);
    app.Step(2);
    for (auto _ : _state) {
        app.Engine().Frame();
        benchmark::DoNotOptimize(app.Engine().LastFrameCost());
    }
    _state.counters["nodes"] = static_cast<double>(canvas->ChildCount() + 2);
    _state.counters["draw_calls"] = app.Engine().GetRenderer().Stats().drawCalls;
}
BENCHMARK(BM_FrameWith52MovingSprites)->Unit(benchmark::kMicrosecond);

// The stage-clear fan: 52 cards of 96 x 134 pixels, each at its own angle, turning a little each
// frame, blended over a 720 x 1280 surface.
void BM_Turn52Cards(benchmark::State& _state) {
    constexpr int CARD_W = 96, CARD_H = 134, OUT_W = 720, OUT_H = 1280;
    std::vector<uint32_t> face(static_cast<size_t>(CARD_W) * CARD_H);
    for (size_t i = 0; i < face.size(); ++i)
        face[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u & 0xFFFFFF);
    const auto card = engine::TurnablePicture::FromStraight(face.data(), CARD_W, CARD_H, CARD_W);
    std::vector<uint32_t> target(static_cast<size_t>(OUT_W) * OUT_H, 0xFF204060u);
    int frame = 0;
    int64_t pixels = 0;
    for (auto _ : _state) {
        for (int i = 0; i < 52; ++i) {
            const float turn =
                (static_cast<float>(i) * 14.f + static_cast<float>(frame) * 0.25f) * 3.14159265f / 180;
            const engine::Vec2 across{CARD_W * std::cos(turn), -CARD_W * std::sin(turn)};
            const engine::Vec2 down{CARD_H * std::sin(turn), CARD_H * std::cos(turn)};
            // Around a circle, as the fan lays them out.
            const engine::Vec2 centre{360 + 250 * std::cos(turn), 640 + 400 * std::sin(turn)};
            const engine::Vec2 origin{centre.x - (across.x + down.x) / 2, centre.y - (across.y + down.y) / 2};
            pixels +=
                engine::BlendTurned(target.data(), OUT_W, {0, 0, OUT_W, OUT_H}, card, {origin, across, down});
        }
        ++frame;
        benchmark::DoNotOptimize(target.data());
    }
    _state.counters["pixels_per_frame"] =
        static_cast<double>(pixels) / static_cast<double>(std::max(1, frame));
}
BENCHMARK(BM_Turn52Cards)->Unit(benchmark::kMicrosecond);

// A 150 x 150 picture with soft edges (the pulsing stage button) over a 720 x 1280 surface:
// 0 blended by the engine, 1 by SDL's blit of a picture with its own alpha.
void BM_BlendUprightPicture(benchmark::State& _state) {
    constexpr int SIZE = 150, OUT_W = 720, OUT_H = 1280, AT_X = 285, AT_Y = 945;
    std::vector<uint32_t> picture(static_cast<size_t>(SIZE) * SIZE);
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            const int edge = std::min({x, y, SIZE - 1 - x, SIZE - 1 - y});
            const uint32_t alpha = edge >= 16 ? 255u : static_cast<uint32_t>(edge * 16);
            picture[static_cast<size_t>(y) * SIZE + x] = alpha << 24 | ((x * 2654435761u + y) & 0xFFFFFF);
        }
    }
    std::vector<uint32_t> target(static_cast<size_t>(OUT_W) * OUT_H, 0xFF204060u);
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(picture.data(), SIZE, SIZE, 32, SIZE * 4,
                                                           SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(target.data(), OUT_W, OUT_H, 32, OUT_W * 4,
                                                         SDL_PIXELFORMAT_RGB888);
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_BLEND);
    const bool bySdl = _state.range(0) == 1;
    for (auto _ : _state) {
        if (bySdl) {
            SDL_Rect at{AT_X, AT_Y, SIZE, SIZE};
            SDL_BlitSurface(from, nullptr, to, &at);
        } else {
            engine::BlendStraight(&target[static_cast<size_t>(AT_Y) * OUT_W + AT_X], OUT_W, picture.data(),
                                  SIZE, SIZE, SIZE);
        }
        benchmark::DoNotOptimize(target.data());
    }
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
}
BENCHMARK(BM_BlendUprightPicture)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The table's card sheet (1952 x 2034) into a texture of the software renderer: 0 decodes it into
// the texture's own memory, 1 into a picture first that is then copied in (as before).
void BM_LoadCardSheet(benchmark::State& _state) {
    testing_support::TestApp app{{.offscreen = true, .startGame = false, .dataDir = {}, .clock = {}}};
    auto& renderer = app.Engine().GetRenderer();
    const std::string file = std::string(CARDHAVEN_ASSET_DIR) + "/Card/cards.png";
    const bool inPlace = _state.range(0) == 0;
    int64_t bytes = 0;
    for (auto _ : _state) {
        engine::TextureRef texture;
        if (inPlace) {
            texture = renderer.LoadTexture(file);
        } else if (const auto image = engine::Image::LoadPng(file)) {
            texture = renderer.CreateTexture(*image);
        }
        if (!texture) {
            _state.SkipWithError("the card sheet cannot be read");
            break;
        }
        bytes = static_cast<int64_t>(texture->Width()) * texture->Height() * 4;
        benchmark::DoNotOptimize(texture.get());
    }
    _state.SetLabel(inPlace ? "decoded into the texture" : "through a decoded copy");
    _state.counters["decoded_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_LoadCardSheet)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
