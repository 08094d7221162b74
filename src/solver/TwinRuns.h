// Runs on twins: where both cards of one number and colour lie face up in columns with a run on each, the
// two runs may trade places without changing what play can do, so positions that differ so are keyed as
// one. Why: TwinRuns.cpp.
#pragma once

#include "solver/Position.h"
#include "solver/SeenTable.h"

namespace solver {

// Puts the run headed by the lower of two twins onto the lower of their two twin hosts, for every such
// pair of hosts; true when a run moved.
bool OrderTwinRuns(Position& _position);

// The key of the position with its runs on twins in that order.
PositionKey OrderedKey(const Position& _position, int _drawCount);

}  // namespace solver
