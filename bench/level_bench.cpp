// Throughput of the deal generator: accepted full deals per second and tester runs per accepted deal.
#include <benchmark/benchmark.h>

#include "engine/Random.h"
#include "model/Level.h"

namespace {

void BM_MakeRandomFullDeal(benchmark::State& _state) {
    engine::Random random(1);
    int64_t testerRuns = 0;
    for (auto _ : _state) {
        Level::TableauCounts tableau{};
        int runs = 0;
        benchmark::DoNotOptimize(Level::MakeRandom({0, 0, 0, 0}, tableau, random, &runs));
        testerRuns += runs;
    }
    _state.counters["accepted_deals_per_s"] =
        benchmark::Counter(static_cast<double>(_state.iterations()), benchmark::Counter::kIsRate);
    _state.counters["tester_runs_per_deal"] =
        static_cast<double>(testerRuns) / static_cast<double>(_state.iterations());
}
BENCHMARK(BM_MakeRandomFullDeal)->MinTime(2.0);

void BM_TesterOnOneDeal(benchmark::State& _state) {
    engine::Random random(5);
    Level::TableauCounts tableau{};
    const Level::Data deal = Level::Make({0, 0, 0, 0}, tableau, random);
    for (auto _ : _state) {
        Level::Data copy = deal;
        benchmark::DoNotOptimize(copy.IsEnableClear());
    }
}
BENCHMARK(BM_TesterOnOneDeal);

}  // namespace

BENCHMARK_MAIN();
