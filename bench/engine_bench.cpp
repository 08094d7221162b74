// The engine's cost per frame: updates, sequences and draw submission on the null back end, for
// a scene of 100 nodes of which 52 sprites move every frame (a table with every card in flight).
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/Drawables.h"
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

}  // namespace

BENCHMARK_MAIN();
