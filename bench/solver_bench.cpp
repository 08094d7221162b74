// The cost of one deadlock proof on the positions the solver meets first: freshly dealt random deals.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Random.h"
#include "solver/Deadlock.h"
#include "solver/Position.h"
#include "solver/Solver.h"
#include "table/Card.h"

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

}  // namespace

BENCHMARK_MAIN();
