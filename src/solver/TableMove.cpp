// Text form of action lines, and their replay on plain piles with the table's rules.
#include "solver/TableMove.h"

#include <fmt/format.h>

#include <charconv>

#include "model/Rules.h"
#include "solver/Solver.h"

namespace {

constexpr int FOUNDATION_CNT = 4;
constexpr int TABLEAU_CNT = 7;
constexpr int ALL_CARDS = 52;

std::string MoveText(const TableMove& _move) {
    switch (_move.kind) {
        case eTABLE_MOVE::stock:
            return "s";
        case eTABLE_MOVE::talon_to_foundation:
            return "w>f";
        case eTABLE_MOVE::talon_to_tableau:
            return fmt::format("w>{}", _move.dest);
        case eTABLE_MOVE::tableau_to_foundation:
            return fmt::format("c{}>f", _move.src);
        case eTABLE_MOVE::tableau_to_tableau:
            return fmt::format("c{}:{}>{}", _move.src, _move.index, _move.dest);
        case eTABLE_MOVE::foundation_to_tableau:
            return fmt::format("f{}>{}", _move.src, _move.dest);
        case eTABLE_MOVE::max:
            break;
    }
    return "?";
}

// Reads a small number at the front of _text and moves past it.
bool TakeNumber(std::string_view& _text, int _max, int8_t& _out) {
    int value = 0;
    const auto [end, error] = std::from_chars(_text.data(), _text.data() + _text.size(), value);
    if (error != std::errc() || value < 0 || value > _max) return false;
    _text.remove_prefix(static_cast<size_t>(end - _text.data()));
    _out = static_cast<int8_t>(value);
    return true;
}

bool TakeChar(std::string_view& _text, char _c) {
    if (_text.empty() || _text.front() != _c) return false;
    _text.remove_prefix(1);
    return true;
}

std::optional<TableMove> MoveFromText(std::string_view _text) {
    TableMove move;
    if (_text == "s") return move;
    if (_text == "w>f") return TableMove{eTABLE_MOVE::talon_to_foundation, 0, 0, 0};
    if (TakeChar(_text, 'w')) {
        move.kind = eTABLE_MOVE::talon_to_tableau;
        if (!TakeChar(_text, '>') || !TakeNumber(_text, TABLEAU_CNT - 1, move.dest)) return std::nullopt;
    } else if (TakeChar(_text, 'f')) {
        move.kind = eTABLE_MOVE::foundation_to_tableau;
        if (!TakeNumber(_text, SUIT_CNT, move.src) || move.src < 1 || !TakeChar(_text, '>') ||
            !TakeNumber(_text, TABLEAU_CNT - 1, move.dest)) {
            return std::nullopt;
        }
    } else if (TakeChar(_text, 'c')) {
        if (!TakeNumber(_text, TABLEAU_CNT - 1, move.src)) return std::nullopt;
        if (_text == ">f") return TableMove{eTABLE_MOVE::tableau_to_foundation, move.src, 0, 0};
        move.kind = eTABLE_MOVE::tableau_to_tableau;
        if (!TakeChar(_text, ':') || !TakeNumber(_text, ALL_CARDS, move.index) || !TakeChar(_text, '>') ||
            !TakeNumber(_text, TABLEAU_CNT - 1, move.dest)) {
            return std::nullopt;
        }
    } else {
        return std::nullopt;
    }
    if (!_text.empty()) return std::nullopt;
    return move;
}

std::optional<Card> TopOf(const std::vector<int>& _pile) {
    if (_pile.empty()) return std::nullopt;
    return CardCode::ToCard(_pile.back());
}

// The piles of the table, each card a code with its face-up flag.
struct Piles {
    std::array<std::vector<int>, FOUNDATION_CNT> foundation;
    std::array<std::vector<int>, TABLEAU_CNT> tableau;
    std::vector<int> talon;
    std::vector<int> stock;
    int drawCount = 1;

    // The first foundation that takes the card, -1 when none does.
    int FoundationFor(int _code) const {
        for (int f = 0; f < FOUNDATION_CNT; ++f) {
            if (FoundationAccepts(TopOf(foundation[f]), CardCode::ToCard(_code))) return f;
        }
        return -1;
    }

    void OpenTop(int _column) {
        auto& column = tableau[_column];
        if (!column.empty()) column.back() = CardCode::Opened(column.back());
    }

    void ClickStock() {
        if (!stock.empty()) {
            for (int i = 0; i < drawCount && !stock.empty(); ++i) {
                talon.push_back(CardCode::Opened(stock.back()));
                stock.pop_back();
            }
            return;
        }
        while (!talon.empty()) {
            stock.push_back(CardCode::Closed(talon.back()));
            talon.pop_back();
        }
    }

    std::string Apply(const TableMove& _move) {
        const auto columnOk = [](int _c) { return _c >= 0 && _c < TABLEAU_CNT; };
        switch (_move.kind) {
            case eTABLE_MOVE::stock:
                if (stock.empty() && talon.empty()) return "the stock and the talon are empty";
                ClickStock();
                return {};
            case eTABLE_MOVE::talon_to_foundation: {
                if (talon.empty()) return "the talon is empty";
                const int f = FoundationFor(talon.back());
                if (f < 0) return "no foundation takes the talon's top card";
                foundation[f].push_back(CardCode::Opened(talon.back()));
                talon.pop_back();
                return {};
            }
            case eTABLE_MOVE::talon_to_tableau: {
                if (talon.empty()) return "the talon is empty";
                if (!columnOk(_move.dest)) return "no such column";
                if (!TableauAccepts(TopOf(tableau[_move.dest]), CardCode::ToCard(talon.back())))
                    return "the column does not take the talon's top card";
                tableau[_move.dest].push_back(CardCode::Opened(talon.back()));
                talon.pop_back();
                return {};
            }
            case eTABLE_MOVE::tableau_to_foundation: {
                if (!columnOk(_move.src) || tableau[_move.src].empty()) return "the column is empty";
                auto& column = tableau[_move.src];
                if (!CardCode::IsOpen(column.back())) return "the column's top card is face down";
                const int f = FoundationFor(column.back());
                if (f < 0) return "no foundation takes the column's top card";
                foundation[f].push_back(column.back());
                column.pop_back();
                OpenTop(_move.src);
                return {};
            }
            case eTABLE_MOVE::tableau_to_tableau: {
                if (!columnOk(_move.src) || !columnOk(_move.dest) || _move.src == _move.dest)
                    return "no such pair of columns";
                auto& from = tableau[_move.src];
                auto& to = tableau[_move.dest];
                if (_move.index < 0 || _move.index >= static_cast<int>(from.size())) return "no such card";
                if (!CardCode::IsOpen(from[_move.index])) return "the run starts with a face-down card";
                if (!TableauAccepts(TopOf(to), CardCode::ToCard(from[_move.index])))
                    return "the column does not take the run";
                to.insert(to.end(), from.begin() + _move.index, from.end());
                from.resize(static_cast<size_t>(_move.index));
                OpenTop(_move.src);
                return {};
            }
            case eTABLE_MOVE::foundation_to_tableau: {
                if (!columnOk(_move.dest)) return "no such column";
                for (auto& pile : foundation) {
                    if (pile.empty() || static_cast<int>(CardCode::Suit(pile.back())) != _move.src) continue;
                    if (!TableauAccepts(TopOf(tableau[_move.dest]), CardCode::ToCard(pile.back())))
                        return "the column does not take the foundation's top card";
                    tableau[_move.dest].push_back(pile.back());
                    pile.pop_back();
                    return {};
                }
                return "no foundation of that suit holds a card";
            }
            case eTABLE_MOVE::max:
                break;
        }
        return "unknown action";
    }
};

}  // namespace

std::string LineToText(const std::vector<TableMove>& _line) {
    std::string text;
    for (const auto& move : _line) {
        if (!text.empty()) text += ' ';
        text += MoveText(move);
    }
    return text;
}

std::optional<std::vector<TableMove>> LineFromText(std::string_view _text) {
    std::vector<TableMove> line;
    while (!_text.empty()) {
        const size_t space = _text.find(' ');
        const auto token = _text.substr(0, space);
        const auto move = MoveFromText(token);
        if (!move) return std::nullopt;
        line.push_back(*move);
        if (space == std::string_view::npos) break;
        _text.remove_prefix(space + 1);
        if (_text.empty()) return std::nullopt;
    }
    return line;
}

std::string ReplayLine(const SolverTable& _table, int _drawCount, const std::vector<TableMove>& _line) {
    Piles piles{_table.foundation, _table.tableau, _table.talon, _table.stock, _drawCount};
    for (size_t i = 0; i < _line.size(); ++i) {
        if (auto problem = piles.Apply(_line[i]); !problem.empty())
            return fmt::format("action {} ({}): {}", i + 1, MoveText(_line[i]), problem);
    }
    size_t home = 0;
    for (const auto& pile : piles.foundation) home += pile.size();
    if (home != ALL_CARDS) return fmt::format("the line ends with {} cards on the foundations", home);
    return {};
}
