// A second finder of wins: a beam search that keeps, move after move, the most promising positions met,
// by cards home and face-down cards turned. It never proves a loss.
#pragma once

#include <cstdint>

#include "solver/Solver.h"

struct BeamLimits {
    // Positions kept from one move to the next.
    int width = 4096;
    // Positions reached before giving up; 0 for no limit.
    int64_t maxNodes = 0;
    double maxSeconds = 0.0;
    // A non-zero seed breaks ties between equal scores at random, so that another run keeps others.
    uint64_t seed = 0;
};

// Won with its line, or undecided: a beam that runs dry says nothing, as it dropped positions on the way.
SolveReport FindWinByBeam(const SolverTable& _table, int _drawCount, const BeamLimits& _limits);
