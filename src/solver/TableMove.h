// One action of the player at the table, the short text form of a line of actions, and the check that
// replays a line with the table's own rules.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SolverTable;

enum class eTABLE_MOVE : uint8_t {
    stock = 0,                  // tap on the stock: draw, or turn the talon when the stock is empty
    talon_to_foundation = 1,    // the talon's top card to the foundation that takes it
    talon_to_tableau = 2,       // the talon's top card onto column dest
    tableau_to_foundation = 3,  // the top card of column src to the foundation that takes it
    tableau_to_tableau = 4,     // the run from index of column src onto column dest
    foundation_to_tableau = 5,  // the top card of the foundation of suit src onto column dest
    max = 6
};

struct TableMove {
    eTABLE_MOVE kind = eTABLE_MOVE::stock;
    int8_t src = 0;
    int8_t index = 0;
    int8_t dest = 0;

    bool operator==(const TableMove&) const = default;
};

// "s", "w>f", "w>3", "c2>f", "c2:5>4", "f1>3", joined by single spaces.
std::string LineToText(const std::vector<TableMove>& _line);
std::optional<std::vector<TableMove>> LineFromText(std::string_view _text);

// Plays the line from the table with draw one or draw three; empty when every action is allowed and the
// line ends with the 52 cards on the foundations, else what went wrong.
std::string ReplayLine(const SolverTable& _table, int _drawCount, const std::vector<TableMove>& _line);
