// The card table's cost per frame while all 52 cards fly: the table's own work (piles, settle check,
// flights, flips) with the engine's updates and draw submission, on the null back end and, when a
// display answers (Xvfb), with the SDL renderer drawing every frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/Engine.h"
#include "harness/TempDir.h"
#include "harness/TestApp.h"
#include "model/Level.h"
#include "table/Game.h"
#include "table/LevelFile.h"
#include "ui/MobileUtil.h"

namespace {

constexpr int BENCH_DEAL = 1001;

// Sends every card of the table flying to where another pile's cards lie and back again: each flight
// lasts six frames, so all 52 are in the air on every frame of the measurement.
void FlyAll(Game& _game, bool _out) {
    for (int i = 0; i < Game::MAX_CARD_CNT; ++i) {
        CardObj* card = _game.Cards()[i];
        engine::Node* parent = card->Parent();
        const engine::Vec2 target = _out ? _game.TableauParent(i % Game::TABLEAU_CNT)->WorldPosition()
                                         : _game.StockParent()->WorldPosition();
        _game.CardMoveTo(card, target, parent, true);
        card->PlayAnimOpen();
    }
}

void RunFlights(benchmark::State& _state, engine::Engine& _engine, Game& _game) {
    _engine.SetAlwaysDraw(true);
    _game.LayOut(LevelFile::Load(BENCH_DEAL));
    for (int i = 0; i < 10; ++i) _engine.Frame();
    bool out = true;
    double total = 0;
    int64_t frames = 0;
    for (auto _ : _state) {
        if (!_game.IsCardMoving()) {
            FlyAll(_game, out);
            out = !out;
        }
        _engine.Frame();
        total += _engine.LastFrameCost();
        ++frames;
    }
    _state.counters["frame_cost_us"] = frames > 0 ? total / static_cast<double>(frames) * 1e6 : 0;
    _state.counters["draw_calls"] = _engine.GetRenderer().Stats().drawCalls;
}

void BM_TableAllCardsFlying_NullRenderer(benchmark::State& _state) {
    testing_support::TestApp app;
    auto* game = app.Root().AddChild<Game>();
    app.Step();
    RunFlights(_state, app.Engine(), *game);
}
BENCHMARK(BM_TableAllCardsFlying_NullRenderer)->Unit(benchmark::kMicrosecond);

void BM_TableAllCardsFlying_SdlRenderer(benchmark::State& _state) {
    if (std::getenv("DISPLAY") == nullptr) {
        _state.SkipWithError("no display: run under xvfb-run for the SDL renderer");
        return;
    }
    testing_support::TempDir data;
    engine::EngineOptions options;
    options.video = engine::EngineOptions::Video::Window;
    options.sound = false;
    options.clock = engine::Clock::Mode::Fixed;
    options.assetDir = CARDHAVEN_ASSET_DIR;
    options.dataDir = data.Path();
    std::unique_ptr<engine::Engine> engine;
    try {
        engine = std::make_unique<engine::Engine>(options);
    } catch (const std::runtime_error& e) {
        _state.SkipWithError(e.what());
        return;
    }
    MobileUtil::Instance()->ClearBackKeyEvent();
    auto* game = engine->Root().AddChild<Game>();
    engine->Frame();
    RunFlights(_state, *engine, *game);
    engine->Shutdown();
}
BENCHMARK(BM_TableAllCardsFlying_SdlRenderer)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
