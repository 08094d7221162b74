// The six-step move search.
#include "model/MoveSearch.h"

#include <algorithm>

#include "model/Rules.h"

namespace {

using enum eLINK_STATUS;

std::optional<Card> CardOf(int _code) {
    if (_code <= 0) return std::nullopt;
    return CardCode::ToCard(_code);
}

int Top(const std::vector<int>& _pile) {
    return _pile.empty() ? 0 : _pile.back();
}

int Last(const std::vector<int>& _pile) {
    return static_cast<int>(_pile.size()) - 1;
}

bool IsSameColor(int _a, int _b) {
    return ::IsSameColor(CardCode::Suit(_a), CardCode::Suit(_b));
}

bool FoundationTakes(const Level::Data& _piles, int _group, int _code) {
    return _code > 0 && FoundationAccepts(CardOf(Top(_piles.foundation[_group])), CardCode::ToCard(_code));
}

// One card onto a column: a King only into an empty one, never onto the column that holds it.
bool ColumnTakes(const Level::Data& _piles, int _group, int _code) {
    const auto& column = _piles.tableau[_group];
    if (_code <= 0) return false;
    if (IsKing(CardCode::Number(_code))) return column.empty();
    if (column.empty() || std::find(column.begin(), column.end(), _code) != column.end()) return false;
    return TableauAccepts(CardOf(column.back()), CardCode::ToCard(_code));
}

// The run from _index of column _src onto column _dest, which must show a face-up card or none.
bool ColumnTakesRun(const Level::Data& _piles, int _dest, int _src, int _index) {
    if (_dest == _src) return false;
    const auto& to = _piles.tableau[_dest];
    if (!to.empty() && !CardCode::IsOpen(to.back())) return false;
    return TableauAccepts(CardOf(Top(to)), CardCode::ToCard(_piles.tableau[_src][_index]));
}

// The lowest face-up card of a column: at index 0, or with a face-down card beneath it.
bool IsLowestOpen(const std::vector<int>& _column, size_t _index) {
    return CardCode::IsOpen(_column[_index]) && (_index == 0 || !CardCode::IsOpen(_column[_index - 1]));
}

PileMove Home(eLINK_STATUS _from, int _fromGroup, int _index, int _foundation) {
    return {_from, _fromGroup, _index, 1, foundations, _foundation};
}

}  // namespace

std::optional<PileMove> FindMove(const Level::Data& _piles) {
    constexpr int F = Level::FOUNDATION_CNT;
    constexpr int T = Level::TABLEAU_CNT;
    const auto& columns = _piles.tableau;
    const int talonTop = Top(_piles.talon);

    // 1.
    if (talonTop > 0 && CardCode::Number(talonTop) == CARD_ACE) {
        for (int f = 0; f < F; ++f) {
            if (FoundationTakes(_piles, f, talonTop)) return Home(talon, 0, Last(_piles.talon), f);
        }
    }

    // 2.
    for (int c = 0; c < T; ++c) {
        const auto& column = columns[c];
        if (column.empty()) continue;
        const bool onOpenCard = column.size() > 1 && CardCode::IsOpen(column[column.size() - 2]);
        if (CardCode::Number(column.back()) != CARD_ACE && onOpenCard) continue;
        for (int f = 0; f < F; ++f) {
            if (FoundationTakes(_piles, f, column.back())) return Home(tableau, c, Last(column), f);
        }
    }

    // 3.
    for (int c = 0; c < T; ++c) {
        const auto& column = columns[c];
        for (size_t m = 0; m < column.size(); ++m) {
            const int code = column[m];
            if (!CardCode::IsOpen(code)) continue;
            const int number = CardCode::Number(code);
            if (IsKing(number) && m == 0) continue;
            const int below = m > 0 ? column[m - 1] : 0;
            const bool belowIsNext =
                below > 0 && CardCode::IsOpen(below) && CardCode::Number(below) == number + 1;
            for (int d = 0; d < T; ++d) {
                if (d == c || (columns[d].empty() && !IsKing(number))) continue;
                const int destTop = Top(columns[d]);
                const bool destIsLikeBelow =
                    destTop > 0 && !IsSameColor(destTop, code) && CardCode::Number(destTop) == number + 1;
                if (destIsLikeBelow && belowIsNext) continue;
                if (ColumnTakesRun(_piles, d, c, static_cast<int>(m))) {
                    return PileMove{tableau, c, static_cast<int>(m), static_cast<int>(column.size() - m),
                                    tableau, d};
                }
            }
        }
    }

    // 4.
    for (int f = 0; f < F; ++f) {
        for (int c = 0; c < T; ++c) {
            if (FoundationTakes(_piles, f, Top(columns[c]))) return Home(tableau, c, Last(columns[c]), f);
        }
    }

    // 5.
    for (int f = 0; f < F; ++f) {
        const int card = Top(_piles.foundation[f]);
        if (card <= 0 || CardCode::Number(card) < 2) continue;
        for (int o = 0; o < T; ++o) {
            if (!TableauAccepts(CardOf(Top(columns[o])), CardCode::ToCard(card))) continue;
            for (int other = 0; other < T; ++other) {
                if (other == o) continue;
                const auto& column = columns[other];
                for (size_t i = 0; i < column.size(); ++i) {
                    if (IsLowestOpen(column, i) && !IsSameColor(column[i], card) &&
                        CardCode::Number(column[i]) == CardCode::Number(card) - 1) {
                        return PileMove{foundations, f, Last(_piles.foundation[f]), 1, tableau, o};
                    }
                }
            }
        }
    }

    // 6.
    if (talonTop > 0) {
        for (int f = 0; f < F; ++f) {
            if (FoundationTakes(_piles, f, talonTop)) return Home(talon, 0, Last(_piles.talon), f);
        }
        for (int g = 0; g < T; ++g) {
            if (ColumnTakes(_piles, g, talonTop))
                return PileMove{talon, 0, Last(_piles.talon), 1, tableau, g};
        }
    }
    return std::nullopt;
}

void ApplyMove(Level::Data& _piles, const PileMove& _move) {
    std::vector<int>* from = nullptr;
    switch (_move.from) {
        case foundations:
            from = &_piles.foundation[_move.fromGroup];
            break;
        case talon:
            from = &_piles.talon;
            break;
        case tableau:
            from = &_piles.tableau[_move.fromGroup];
            break;
        default:
            return;
    }
    std::vector<int>& to =
        _move.to == foundations ? _piles.foundation[_move.toGroup] : _piles.tableau[_move.toGroup];
    const auto first = from->begin() + _move.index;
    for (auto it = first; it != first + _move.count; ++it) to.push_back(CardCode::Opened(*it));
    from->erase(first, first + _move.count);
    if (_move.from == tableau && _move.index > 0) from->back() = CardCode::Opened(from->back());
}
