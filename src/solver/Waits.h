// The search of every line sends home at once each card that could come straight back down, and keeps the
// cards brought down from the foundations waiting for their use; positions with a card waiting are keyed
// apart. Why no win is lost: Waits.cpp.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "solver/Position.h"
#include "solver/SeenTable.h"

namespace solver {

struct Waits {
    // The cards brought down that wait for their use, at most two, lower id first.
    std::array<CardId, 2> card{NO_CARD, NO_CARD};
    // More waited than two, so which is not kept: every move is allowed, and no card is sent home at once.
    bool unknown = false;

    bool Any() const { return unknown || card[0] != NO_CARD; }
};

// The waits after _move (with the twin moves before it) led from _before, where _waits held, to _after,
// the position after its safe and twin moves.
Waits WaitsAfter(const Waits& _waits, const Position& _before, const Move& _move, const Position& _after);

// Whether _move, after _twinMoves, may be made while _waits holds in _p.
bool MayMoveWhile(const Waits& _waits, const Position& _p, const Move& _move,
                  std::span<const Move> _twinMoves);

// The column whose top is the one card that waits, or -2 when two wait.
int WaitingColumn(const Position& _p, const Waits& _waits);

// Sends home every column's top that lies on a face-up card and can go home; true when one went.
bool SendHomeAtOnce(Position& _p, std::vector<Move>& _made);

// The position's key, marked with the waits in bits that it never uses.
PositionKey WithWaits(PositionKey _key, const Waits& _waits);

}  // namespace solver
