// Depth-first search over the table's own actions, with the rules of table/Rules.h, on piles kept as short
// strings of card bytes so that large positions stay within reach.
#include "ReferencePlay.h"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_set>

#include "model/Rules.h"

namespace solvertest {

namespace {

// A card byte: suit index x 13 + number - 1, plus FACE_DOWN while it lies face down in a column (the
// stock's cards go without it, as they turn face up on the talon).
constexpr int SUITS = 4;
constexpr int NUMBERS = 13;
constexpr int DECK = SUITS * NUMBERS;
constexpr char FACE_DOWN = 64;

char ByteOf(int _code) {
    const int card = (static_cast<int>(CardCode::Suit(_code)) - 1) * NUMBERS + CardCode::Number(_code) - 1;
    return static_cast<char>(CardCode::IsOpen(_code) ? card : card + FACE_DOWN);
}

int CodeOf(char _byte) {
    const int card = _byte & (FACE_DOWN - 1);
    return CardCode::Make((_byte & FACE_DOWN) == 0, static_cast<eSUIT_TYPE>(card / NUMBERS + 1),
                          card % NUMBERS + 1);
}

Card CardOf(char _byte) {
    return CardCode::ToCard(CardCode::Opened(CodeOf(_byte)));
}

// Which card may go onto which in a column, and which may go into an empty one, by the table's rules.
struct Fits {
    std::array<std::array<bool, DECK>, DECK> onto{};
    std::array<bool, DECK> intoEmpty{};

    Fits() {
        for (int top = 0; top < DECK; ++top) {
            intoEmpty[top] = TableauAccepts(std::nullopt, CardOf(static_cast<char>(top)));
            for (int card = 0; card < DECK; ++card)
                onto[top][card] =
                    TableauAccepts(CardOf(static_cast<char>(top)), CardOf(static_cast<char>(card)));
        }
    }
    bool Accepts(const std::string& _column, char _card) const {
        return _column.empty() ? intoEmpty[_card] : onto[_column.back() & (FACE_DOWN - 1)][_card];
    }
};

const Fits& TheFits() {
    static const Fits fits;
    return fits;
}

// The foundations as a count per suit: which slot holds a suit changes no future of play.
struct Piles {
    std::array<int, SUITS> home{};
    std::array<std::string, 7> tableau;
    std::string talon;
    std::string stock;

    bool GoesHome(char _card) const { return home[static_cast<size_t>(_card / NUMBERS)] == _card % NUMBERS; }

    std::string Key() const {
        std::string key;
        for (int n : home) key += static_cast<char>(n);
        // Columns with no face-down card are alike wherever they stand.
        std::array<const std::string*, 7> open{};
        size_t opens = 0;
        for (const auto& pile : tableau) {
            if (!pile.empty() && (pile.front() & FACE_DOWN) != 0) {
                key += pile;
                key += '|';
            } else {
                open[opens++] = &pile;
            }
        }
        for (size_t i = 1; i < opens; ++i) {
            for (size_t j = i; j > 0 && *open[j] < *open[j - 1]; --j) std::swap(open[j], open[j - 1]);
        }
        for (size_t i = 0; i < opens; ++i) {
            key += *open[i];
            key += '|';
        }
        key += talon;
        key += '|';
        key += stock;
        return key;
    }
};

void OpenTop(std::string& _column) {
    if (!_column.empty()) _column.back() = static_cast<char>(_column.back() & (FACE_DOWN - 1));
}

template <typename Visit>
void EachAction(const Piles& _p, int _drawCount, Visit&& _visit) {
    const Fits& fits = TheFits();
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
        const char card = _p.talon.back();
        if (_p.GoesHome(card)) {
            Piles next = _p;
            next.talon.pop_back();
            ++next.home[static_cast<size_t>(card / NUMBERS)];
            _visit(next);
        }
        for (int d = 0; d < 7; ++d) {
            if (!fits.Accepts(_p.tableau[d], card)) continue;
            Piles next = _p;
            next.talon.pop_back();
            next.tableau[d].push_back(card);
            _visit(next);
        }
    }
    for (int c = 0; c < 7; ++c) {
        const auto& column = _p.tableau[c];
        if (column.empty()) continue;
        if (_p.GoesHome(column.back())) {
            Piles next = _p;
            ++next.home[static_cast<size_t>(column.back() / NUMBERS)];
            next.tableau[c].pop_back();
            OpenTop(next.tableau[c]);
            _visit(next);
        }
        for (size_t i = 0; i < column.size(); ++i) {
            if ((column[i] & FACE_DOWN) != 0) continue;
            for (int d = 0; d < 7; ++d) {
                if (d == c || !fits.Accepts(_p.tableau[d], column[i])) continue;
                Piles next = _p;
                auto& from = next.tableau[c];
                next.tableau[d].append(from, i, std::string::npos);
                from.resize(i);
                OpenTop(from);
                _visit(next);
            }
        }
    }
    for (int s = 0; s < SUITS; ++s) {
        if (_p.home[s] == 0) continue;
        const char card = static_cast<char>(s * NUMBERS + _p.home[s] - 1);
        for (int d = 0; d < 7; ++d) {
            if (!fits.Accepts(_p.tableau[d], card)) continue;
            Piles next = _p;
            --next.home[s];
            next.tableau[d].push_back(card);
            _visit(next);
        }
    }
}

bool AllHome(const Piles& _p) {
    return std::all_of(_p.home.begin(), _p.home.end(), [](int _n) { return _n == NUMBERS; });
}

Piles FromTable(const SolverTable& _table) {
    Piles piles;
    for (const auto& pile : _table.foundation) {
        for (int code : pile) piles.home[static_cast<size_t>(CardCode::Suit(code)) - 1] += 1;
    }
    const auto bytes = [](const std::vector<int>& _codes, bool _open) {
        std::string out;
        for (int code : _codes) out += ByteOf(_open ? CardCode::Opened(code) : code);
        return out;
    };
    for (int c = 0; c < 7; ++c) {
        piles.tableau[c] = bytes(_table.tableau[c], false);
        OpenTop(piles.tableau[c]);
    }
    piles.talon = bytes(_table.talon, true);
    piles.stock = bytes(_table.stock, true);
    return piles;
}

SolverTable ToTable(const Piles& _p) {
    SolverTable table;
    for (int s = 0; s < SUITS; ++s) {
        for (int n = 1; n <= _p.home[s]; ++n)
            table.foundation[s].push_back(CardCode::Make(true, static_cast<eSUIT_TYPE>(s + 1), n));
    }
    const auto codes = [](const std::string& _bytes, bool _open) {
        std::vector<int> out;
        for (char byte : _bytes) out.push_back(_open ? CardCode::Opened(CodeOf(byte)) : CodeOf(byte));
        return out;
    };
    for (int c = 0; c < 7; ++c) table.tableau[c] = codes(_p.tableau[c], false);
    table.talon = codes(_p.talon, true);
    for (char byte : _p.stock) table.stock.push_back(CardCode::Closed(CodeOf(byte)));
    return table;
}

}  // namespace

std::vector<SolverTable> ReferenceActions(const SolverTable& _table, int _drawCount) {
    std::vector<SolverTable> next;
    EachAction(FromTable(_table), _drawCount, [&](const Piles& _p) { next.push_back(ToTable(_p)); });
    return next;
}

std::optional<bool> ReferenceCanWin(const SolverTable& _table, int _drawCount, size_t _maxPositions) {
    const Piles start = FromTable(_table);
    if (AllHome(start)) return true;
    std::unordered_set<std::string> seen{start.Key()};
    std::vector<Piles> stack{start};
    std::vector<Piles> homeward;
    while (!stack.empty()) {
        const Piles piles = std::move(stack.back());
        stack.pop_back();
        const int home = piles.home[0] + piles.home[1] + piles.home[2] + piles.home[3];
        bool won = false;
        bool full = false;
        homeward.clear();
        EachAction(piles, _drawCount, [&](const Piles& _next) {
            if (won || full) return;
            won = AllHome(_next);
            if (seen.size() >= _maxPositions) {
                full = true;
            } else if (seen.insert(_next.Key()).second) {
                // Moves home are tried first: they find most wins long before the search is through.
                if (_next.home[0] + _next.home[1] + _next.home[2] + _next.home[3] > home) {
                    homeward.push_back(_next);
                } else {
                    stack.push_back(_next);
                }
            }
        });
        if (won) return true;
        if (full) return std::nullopt;
        for (auto& next : homeward) stack.push_back(std::move(next));
    }
    return false;
}

}  // namespace solvertest
