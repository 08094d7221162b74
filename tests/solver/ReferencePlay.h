// A plain player of the table for the tests: every action the table allows, stock taps included, searched
// breadth first with no pruning at all, so its answer on a small table is the truth to check against.
#pragma once

#include <optional>

#include "solver/Solver.h"

namespace solvertest {

// Won or lost, or none when the table has more positions than the search may hold.
std::optional<bool> ReferenceCanWin(const SolverTable& _table, int _drawCount,
                                    size_t _maxPositions = 2'000'000);

}  // namespace solvertest
