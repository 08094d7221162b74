// The complete Klondike solver: full knowledge of every card, unlimited turns of the talon, draw one or
// three; it answers with a winning line, a proof that the position is lost, or "undecided" at a budget.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "solver/TableMove.h"

// A position as lists of card codes, laid out like a deal record (last element on top; the last stock
// card is the next one drawn). Face-down flags of the columns are read as they stand.
struct SolverTable {
    std::array<std::vector<int>, 4> foundation;
    std::array<std::vector<int>, 7> tableau;
    std::vector<int> talon;
    std::vector<int> stock;

    bool operator==(const SolverTable&) const = default;
};

enum class eSOLVE_RESULT : uint8_t { won = 0, lost = 1, undecided = 2, max = 3 };

struct SolveLimits {
    // Positions expanded before giving up; 0 for no limit. A node budget keeps answers reproducible.
    int64_t maxNodes = 0;
    // Wall-clock seconds before giving up; 0 for no limit.
    double maxSeconds = 0.0;
    // Bytes of the tables of seen positions and the search stacks together, never exceeded: a table that
    // cannot grow within it ends the search undecided.
    size_t maxBytes = size_t{1} << 30;
    // The part of the node and time budgets for the narrow search that only looks for a win, 0 to 1; the
    // search of every line gets a thirty-second before it and the rest after it. 0 leaves the whole budget
    // to one search of every line. A quarter: the narrow search finds most of its wins within a few of its
    // restarts, and what it spends on a deal it does not win, the search of every line misses.
    double narrowShare = 0.25;
    // When given, another thread may set it to end the solve soon (within a thousand nodes); the answer is
    // then undecided.
    const std::atomic<bool>* stop = nullptr;
};

struct SolveReport {
    eSOLVE_RESULT result = eSOLVE_RESULT::undecided;
    // For a won position: the player's actions from the position to the win, stock taps included.
    std::vector<TableMove> line;
    int64_t nodes = 0;
    // Of those, the nodes of the narrow search.
    int64_t narrowNodes = 0;
    int64_t positions = 0;
    size_t peakBytes = 0;
    double seconds = 0.0;
};

// Throws std::invalid_argument when the table does not hold the 52 cards once each, or when a column's
// face-up cards are not a run that play could have built.
SolveReport Solve(const SolverTable& _table, int _drawCount, const SolveLimits& _limits = {});

// The table as the player sees it at the start of a deal: each column face down but its top card.
SolverTable AsDealt(SolverTable _table);

// A deck shuffled with _below(n), a uniform choice in [0, n), and dealt as the table deals it:
// columns of 1 to 7 cards, their top cards face up, the rest in the stock.
SolverTable ShuffledDeal(const std::function<int(int)>& _below);
