// A cheap proof that a position can never be won: some card can never leave its place, because every
// card it could go onto or follow home lies beneath it, directly or through a chain of such cards.
#pragma once

#include <cstdint>

#include "solver/Position.h"

namespace solver {

// True only when no line of play from the position wins with one or three cards to a tap; false says
// nothing.
bool IsDeadlocked(const Position& _position, int _drawCount);

// Three to a tap, the indices of the stock and talon sequence that can ever come to the talon's top, one
// bit each, when those of _now come to it as the cards lie and only those of _leaving can ever be taken
// out. Never fewer than come there in play; exact when no card can be taken out.
uint64_t TalonReach(int _length, uint64_t _now, uint64_t _leaving);

}  // namespace solver
