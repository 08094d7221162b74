// A cheap proof that a position can never be won: some card can never leave its place, because every
// card it could go onto or follow home lies beneath it, directly or through a chain of such cards.
#pragma once

#include "solver/Position.h"

namespace solver {

// True only when no line of play from the position wins with one or three cards to a tap; false says
// nothing.
bool IsDeadlocked(const Position& _position, int _drawCount);

}  // namespace solver
