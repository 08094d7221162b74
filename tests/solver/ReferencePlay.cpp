// Breadth-first search over the table's own actions, with the rules of table/Rules.h.
#include "ReferencePlay.h"

#include <algorithm>
#include <deque>
#include <string>
#include <unordered_set>

#include "table/Rules.h"

namespace solvertest {

namespace {

struct Piles {
    std::array<std::vector<int>, 4> foundation;
    std::array<std::vector<int>, 7> tableau;
    std::vector<int> talon;
    std::vector<int> stock;

    std::string Text() const {
        std::string text;
        const auto add = [&](const std::vector<int>& _pile) {
            for (int code : _pile) text += std::to_string(code) + ",";
            text += "|";
        };
        for (const auto& pile : foundation) add(pile);
        // Columns with no face-down card are alike wherever they stand.
        std::vector<std::string> open;
        for (const auto& pile : tableau) {
            if (!pile.empty() && !CardCode::IsOpen(pile.front())) {
                add(pile);
                continue;
            }
            std::string column;
            for (int code : pile) column += std::to_string(code) + ",";
            open.push_back(column);
        }
        std::sort(open.begin(), open.end());
        for (const auto& column : open) text += column + "|";
        add(talon);
        add(stock);
        return text;
    }
};

std::optional<Card> TopOf(const std::vector<int>& _pile) {
    if (_pile.empty()) return std::nullopt;
    return CardCode::ToCard(_pile.back());
}

int FirstFoundationFor(const Piles& _p, int _code) {
    for (int f = 0; f < 4; ++f) {
        if (FoundationAccepts(TopOf(_p.foundation[f]), CardCode::ToCard(_code))) return f;
    }
    return -1;
}

void OpenTop(std::vector<int>& _column) {
    if (!_column.empty()) _column.back() = CardCode::Opened(_column.back());
}

template <typename Visit>
void EachAction(const Piles& _p, int _drawCount, Visit&& _visit) {
    if (!_p.stock.empty() || !_p.talon.empty()) {
        Piles next = _p;
        if (!next.stock.empty()) {
            for (int i = 0; i < _drawCount && !next.stock.empty(); ++i) {
                next.talon.push_back(next.stock.back());
                next.stock.pop_back();
            }
        } else {
            next.stock.assign(next.talon.rbegin(), next.talon.rend());
            next.talon.clear();
        }
        _visit(next);
    }
    if (!_p.talon.empty()) {
        const int code = _p.talon.back();
        if (const int f = FirstFoundationFor(_p, code); f >= 0) {
            Piles next = _p;
            next.talon.pop_back();
            next.foundation[f].push_back(code);
            _visit(next);
        }
        for (int d = 0; d < 7; ++d) {
            if (!TableauAccepts(TopOf(_p.tableau[d]), CardCode::ToCard(code))) continue;
            Piles next = _p;
            next.talon.pop_back();
            next.tableau[d].push_back(CardCode::Opened(code));
            _visit(next);
        }
    }
    for (int c = 0; c < 7; ++c) {
        const auto& column = _p.tableau[c];
        if (column.empty()) continue;
        if (const int f = FirstFoundationFor(_p, column.back()); f >= 0) {
            Piles next = _p;
            next.foundation[f].push_back(next.tableau[c].back());
            next.tableau[c].pop_back();
            OpenTop(next.tableau[c]);
            _visit(next);
        }
        for (size_t i = 0; i < column.size(); ++i) {
            if (!CardCode::IsOpen(column[i])) continue;
            for (int d = 0; d < 7; ++d) {
                if (d == c || !TableauAccepts(TopOf(_p.tableau[d]), CardCode::ToCard(column[i]))) continue;
                Piles next = _p;
                auto& from = next.tableau[c];
                next.tableau[d].insert(next.tableau[d].end(), from.begin() + static_cast<std::ptrdiff_t>(i),
                                       from.end());
                from.resize(i);
                OpenTop(from);
                _visit(next);
            }
        }
    }
    for (int f = 0; f < 4; ++f) {
        if (_p.foundation[f].empty()) continue;
        const int code = _p.foundation[f].back();
        for (int d = 0; d < 7; ++d) {
            if (!TableauAccepts(TopOf(_p.tableau[d]), CardCode::ToCard(code))) continue;
            Piles next = _p;
            next.foundation[f].pop_back();
            next.tableau[d].push_back(code);
            _visit(next);
        }
    }
}

bool AllHome(const Piles& _p) {
    size_t home = 0;
    for (const auto& pile : _p.foundation) home += pile.size();
    return home == 52;
}

}  // namespace

std::optional<bool> ReferenceCanWin(const SolverTable& _table, int _drawCount, size_t _maxPositions) {
    Piles start{_table.foundation, _table.tableau, _table.talon, _table.stock};
    for (auto& column : start.tableau) OpenTop(column);
    std::unordered_set<std::string> seen{start.Text()};
    std::deque<Piles> queue{start};
    while (!queue.empty()) {
        const Piles piles = queue.front();
        queue.pop_front();
        if (AllHome(piles)) return true;
        bool full = false;
        EachAction(piles, _drawCount, [&](const Piles& _next) {
            if (seen.size() >= _maxPositions) {
                full = true;
                return;
            }
            if (seen.insert(_next.Text()).second) queue.push_back(_next);
        });
        if (full) return std::nullopt;
    }
    return false;
}

}  // namespace solvertest
