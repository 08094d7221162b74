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
    for (int d = 0; d < BENCH_DEALS; ++d) {
        std::vector<int> deck;
        for (int suit = 1; suit <= SUIT_CNT; ++suit) {
            for (int n = 1; n <= CARDS_PER_SUIT; ++n)
                deck.push_back(CardCode::Make(false, static_cast<eSUIT_TYPE>(suit), n));
        }
        for (int i = static_cast<int>(deck.size()) - 1; i > 0; --i)
            std::swap(deck[i], deck[random.Range(0, i + 1)]);
        SolverTable table;
        auto next = deck.begin();
        for (int c = 0; c < solver::COLUMNS; ++c) {
            table.tableau[c].assign(next, next + c + 1);
            next += c + 1;
        }
        table.stock.assign(next, deck.end());
        positions.push_back(solver::FromTable(AsDealt(table)));
    }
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
