// Proofs that a deal can be won in both draw modes.
#include "DealProof.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "DealPlan.h"
#include "engine/Random.h"

SolverTable DealtTable(const Level::Data& _deal) {
    SolverTable table;
    table.foundation = _deal.foundation;
    table.tableau = _deal.tableau;
    table.talon = _deal.talon;
    table.stock = _deal.stock;
    return AsDealt(table);
}

bool DealProof::Won() const {
    return std::all_of(mode.begin(), mode.end(),
                       [](const SolveReport& _report) { return _report.result == eSOLVE_RESULT::won; });
}

DealProof ProveDeal(const Level::Data& _deal) {
    const SolverTable table = DealtTable(_deal);
    SolveLimits limits;
    limits.maxNodes = PROOF_NODE_BUDGET;
    DealProof proof;
    for (size_t m = 0; m < DRAW_COUNTS.size(); ++m) proof.mode[m] = Solve(table, DRAW_COUNTS[m], limits);
    return proof;
}

Level::Data MakeProvenDeal(const DealPlan& _plan, uint32_t _seed, DealProof& _proof) {
    engine::Random random(DealSeed(_seed, _plan.id));
    for (int skip = _seed == PACKAGED_SEED ? _plan.passedOver : 0; skip > 0; --skip) {
        auto tableau = _plan.tableau;
        Level::MakeRandom(_plan.foundation, tableau, random);
    }
    while (true) {
        auto tableau = _plan.tableau;
        Level::Data deal = Level::MakeRandom(_plan.foundation, tableau, random);
        _proof = ProveDeal(deal);
        if (_proof.Won()) return deal;
    }
}

std::string DifficultyHeader() {
    return "id,draw1_moves,draw1_nodes,draw3_moves,draw3_nodes";
}

std::string DifficultyRow(int64_t _id, const DealProof& _proof) {
    std::string row = fmt::format("{}", _id);
    for (const auto& report : _proof.mode) row += fmt::format(",{},{}", report.line.size(), report.nodes);
    return row;
}

void ForEachParallel(size_t _count, int _threads, const std::function<void(size_t)>& _work) {
    std::atomic<size_t> next{0};
    const auto run = [&] {
        for (size_t i = next++; i < _count; i = next++) _work(i);
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < _threads; ++t) pool.emplace_back(run);
    run();
    for (auto& thread : pool) thread.join();
}

int DefaultThreads() {
    constexpr unsigned MOST_THREADS = 8;
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, MOST_THREADS));
}
