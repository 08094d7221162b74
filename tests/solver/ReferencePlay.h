// A plain player of the table for the tests: every action the table allows, stock taps included, searched
// breadth first with no pruning at all, so its answer on a small table is the truth to check against.
#pragma once

#include <optional>
#include <vector>

#include "solver/Solver.h"

namespace solvertest {

// Won or lost, or none when the table has more positions than the search may hold.
std::optional<bool> ReferenceCanWin(const SolverTable& _table, int _drawCount,
                                    size_t _maxPositions = 2'000'000);

// Every table one of the table's own actions leads to, stock taps included, with no pruning.
std::vector<SolverTable> ReferenceActions(const SolverTable& _table, int _drawCount);

}  // namespace solvertest
