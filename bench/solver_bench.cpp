// The cost of one deadlock proof on the positions the solver meets first (freshly dealt random deals), and
// the nodes per second of the search of every line proving a draw-three deal lost.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Random.h"
#include "model/Card.h"
#include "solver/Deadlock.h"
#include "solver/Position.h"
#include "solver/Solver.h"

namespace {

constexpr uint32_t BENCH_SEED = 1u;
constexpr int BENCH_DEALS = 256;

std::vector<solver::Position> DealtPositions() {
    engine::Random random(BENCH_SEED);
    std::vector<solver::Position> positions;
    for (int d = 0; d < BENCH_DEALS; ++d)
        positions.push_back(solver::FromTable(ShuffledDeal([&](int _n) { return random.Range(0, _n); })));
    return positions;
}

void BM_DeadlockOfDealtDeals(benchmark::State& _state) {
    const std::vector<solver::Position> positions = DealtPositions();
    size_t next = 0;
    int64_t deadlocked = 0;
    for (auto _ : _state) {
        const bool found = solver::IsDeadlocked(positions[next], static_cast<int>(_state.range(0)));
        benchmark::DoNotOptimize(found);
        deadlocked += found;
        next = (next + 1) % positions.size();
    }
    _state.counters["deadlocked"] =
        benchmark::Counter(static_cast<double>(deadlocked), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DeadlockOfDealtDeals)->ArgName("draw")->Arg(1)->Arg(3);

// The bench tool's deal 36 of seed 1 (its seed mixed from both as the tool mixes them): lost in draw
// three, its proof some eight million nodes long, about as hard as the deals at the edge of the budget.
constexpr uint32_t LOST_DEAL_SEED = 1u * 2654435761u + 36u * 40503u + 1u;
constexpr int DRAW_THREE = 3;

void BM_SearchOfEveryLineNodes(benchmark::State& _state) {
    engine::Random random(LOST_DEAL_SEED);
    const SolverTable table = ShuffledDeal([&](int _n) { return random.Range(0, _n); });
    SolveLimits limits;
    limits.maxNodes = _state.range(0);
    limits.narrowShare = 0.0;
    int64_t nodes = 0;
    for (auto _ : _state) {
        const SolveReport report = Solve(table, DRAW_THREE, limits);
        benchmark::DoNotOptimize(report.positions);
        nodes += report.nodes;
    }
    _state.counters["nodes"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SearchOfEveryLineNodes)->ArgName("nodes")->Arg(500'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
