// Three to a tap, positions the search of every line may pass over because one already met can do all
// they can: the same cards, with the talon's top at a place from which stock taps alone bring it to
// theirs. Why no win is lost: Dominance.cpp.
#pragma once

#include "solver/Position.h"
#include "solver/SeenTable.h"

namespace solver {

// Whether _seen holds _key (a position's key, with its waits) but for a talon's top from which taps alone
// reach the one of _key; _sequenceLength counts the stock and talon cards.
bool TalonDominated(const PositionKey& _key, int _sequenceLength, const SeenTable& _seen);

}  // namespace solver
