// What the table tells the solver: the cards as they lie (the face-down ones too: the deal is known)
// and the positions its undo list leads back to.
#pragma once

#include <vector>

#include "model/GameData.h"
#include "solver/Solver.h"

class Game;

namespace TableForSolver {

// The table's piles now, each card a code with its face-up flag.
SolverTable Now(const Game& _game);

// The position before _record's move, from the one after it: the undo of the move, on codes.
SolverTable Before(SolverTable _after, const GameData::Undo& _record);

// The position now, then the one each further undo leads back to: entry k is k undos back.
std::vector<SolverTable> History(const Game& _game);

}  // namespace TableForSolver
