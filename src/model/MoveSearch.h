// The table's move search: the first move of six ordered steps, on the piles as card codes. The deal
// tester makes the move it finds and the hint shows it, so the two always choose the same one.
#pragma once

#include <optional>

#include "model/Card.h"
#include "model/Level.h"

// Cards going from one pile to another: a run from a column, otherwise one card.
struct PileMove {
    eLINK_STATUS from = eLINK_STATUS::none;
    int fromGroup = 0;  // the foundation or the column; 0 for the talon
    int index = 0;      // where the first card that moves lies in its pile
    int count = 1;
    eLINK_STATUS to = eLINK_STATUS::none;
    int toGroup = 0;

    bool operator==(const PileMove&) const = default;
};

// Groups and columns are tried in index order, 0 first:
// 1. an Ace on the talon goes home;
// 2. a column's top goes home when it is an Ace or lies on a face-down card;
// 3. a face-up run moves to another column, unless it already lies on a card of the same number
//    and colour as the one it would go onto;
// 4. any column's top that a foundation takes;
// 5. a foundation card comes down onto a column when the lowest face-up card of another column
//    could then follow it;
// 6. the talon's top goes home, else onto a column.
// A King never leaves the bottom of a column for an empty one, and a run goes only onto a face-up
// card. None when no step applies.
std::optional<PileMove> FindMove(const Level::Data& _piles);

// Makes the move: the cards leave their pile (the card beneath in a column turns face up) and lie
// face up on the other.
void ApplyMove(Level::Data& _piles, const PileMove& _move);
