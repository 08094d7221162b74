// Proofs that a deal can be won, in draw one and in draw three, by the complete solver.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "model/Level.h"
#include "solver/Solver.h"

// The two ways the table deals the stock: one card per tap, or three.
inline constexpr std::array<int, 2> DRAW_COUNTS = {1, 3};

// Positions a proof may expand; a node budget, unlike a clock, gives the same answer on every machine,
// so the generator stays reproducible.
inline constexpr int64_t PROOF_NODE_BUDGET = 3'000'000;

// The deal as the table lays it out: every column face down but its top card.
SolverTable DealtTable(const Level::Data& _deal);

struct DealProof {
    std::array<SolveReport, DRAW_COUNTS.size()> mode;
    bool Won() const;
};

DealProof ProveDeal(const Level::Data& _deal);

struct DealPlan;

// The plan's deal from its own seeded source: the greedy tester's deals, drawn again until one is
// proven winnable in both modes. Deals 1 to 10 stay gentle: their plans keep many cards home.
Level::Data MakeProvenDeal(const DealPlan& _plan, uint32_t _seed, DealProof& _proof);

// "id,draw1_moves,draw1_nodes,draw3_moves,draw3_nodes": the length of each winning line, stock taps
// included, and the positions searched to find it.
std::string DifficultyHeader();
std::string DifficultyRow(int64_t _id, const DealProof& _proof);

// Runs _work(i) for i in [0, _count) on up to _threads threads.
void ForEachParallel(size_t _count, int _threads, const std::function<void(size_t)>& _work);
int DefaultThreads();
