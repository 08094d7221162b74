// The deal tester: pile operations on card codes and the greedy player that judges generated deals.
#include <algorithm>
#include <optional>

#include "model/Level.h"
#include "model/Rules.h"

namespace {

// A pass limit far above any real game; only a position that repeats itself forever reaches it.
constexpr int MAX_TESTER_PASSES = 100'000;

std::optional<Card> CardOf(int _code) {
    if (_code <= 0) return std::nullopt;
    return CardCode::ToCard(_code);
}

bool IsInRange(int _value, int _size) {
    return _value >= 0 && _value < _size;
}

// The lowest face-up card of a column: at index 0, or with a face-down card beneath it.
bool IsLowestOpen(const std::vector<int>& _column, size_t _index) {
    return CardCode::IsOpen(_column[_index]) && (_index == 0 || !CardCode::IsOpen(_column[_index - 1]));
}

}  // namespace

void Level::Data::Clear() {
    for (auto& list : foundation) list = {};
    for (auto& list : tableau) list = {};
    talon = {};
    stock = {};
}

void Level::Data::Init() {
    Clear();
    for (int suit = 1; suit <= SUIT_CNT; ++suit) {
        for (int n = 1; n <= CARDS_PER_SUIT; ++n)
            stock.push_back(CardCode::Make(false, static_cast<eSUIT_TYPE>(suit), n));
    }
}

bool Level::Data::IsSameColor(int _a, int _b) {
    return ::IsSameColor(CardCode::Suit(_a), CardCode::Suit(_b));
}

int Level::Data::FoundationGetTail(int _group) const {
    if (!IsInRange(_group, FOUNDATION_CNT) || foundation[_group].empty()) return 0;
    return foundation[_group].back();
}

int Level::Data::TalonGetTail() const {
    return talon.empty() ? 0 : talon.back();
}

int Level::Data::TableauGetTail(int _group) const {
    if (!IsInRange(_group, TABLEAU_CNT) || tableau[_group].empty()) return 0;
    return tableau[_group].back();
}

bool Level::Data::FoundationCheckEnableLink(int _group, int _code) {
    if (_code <= 0 || !IsInRange(_group, FOUNDATION_CNT)) return false;
    if (!FoundationAccepts(CardOf(FoundationGetTail(_group)), CardCode::ToCard(_code))) return false;
    foundation[_group].push_back(CardCode::Opened(_code));
    return true;
}

bool Level::Data::TableauCheckEmptyLink(int _group, int _code) {
    if (_code <= 0 || !IsInRange(_group, TABLEAU_CNT)) return false;
    if (!IsKing(CardCode::Number(_code)) || !tableau[_group].empty()) return false;
    tableau[_group].push_back(CardCode::Opened(_code));
    return true;
}

bool Level::Data::TableauCheckEmptyLink(int _code) {
    for (int g = 0; g < TABLEAU_CNT; ++g) {
        if (TableauCheckEmptyLink(g, _code)) return true;
    }
    return false;
}

bool Level::Data::TableauCheckEnableLink(int _group, int _code) {
    if (_code <= 0 || !IsInRange(_group, TABLEAU_CNT)) return false;
    if (IsKing(CardCode::Number(_code))) return TableauCheckEmptyLink(_group, _code);
    auto& column = tableau[_group];
    if (column.empty() || std::find(column.begin(), column.end(), _code) != column.end()) return false;
    if (!TableauAccepts(CardOf(column.back()), CardCode::ToCard(_code))) return false;
    column.push_back(CardCode::Opened(_code));
    return true;
}

bool Level::Data::TableauCheckEnableLinkToTableau(int _dest, int _src, int _index, int _count) {
    if (!IsInRange(_dest, TABLEAU_CNT) || !IsInRange(_src, TABLEAU_CNT) || _dest == _src) return false;
    const auto& from = tableau[_src];
    if (!IsInRange(_index, static_cast<int>(from.size())) || _count < 1 ||
        _index + _count > static_cast<int>(from.size())) {
        return false;
    }
    auto& to = tableau[_dest];
    // A run only goes onto a face-up card.
    if (!to.empty() && !CardCode::IsOpen(to.back())) return false;
    if (!TableauAccepts(CardOf(TableauGetTail(_dest)), CardCode::ToCard(from[_index]))) return false;
    for (int i = 0; i < _count; ++i) to.push_back(CardCode::Opened(from[_index + i]));
    return true;
}

void Level::Data::TableauPop(int _group, int _code) {
    if (!IsInRange(_group, TABLEAU_CNT)) return;
    auto& column = tableau[_group];
    const auto it = std::find(column.rbegin(), column.rend(), _code);
    if (it == column.rend()) return;
    column.erase(std::next(it).base());
    if (!column.empty()) column.back() = CardCode::Opened(column.back());
}

void Level::Data::ClickStock() {
    if (!stock.empty()) {
        talon.push_back(CardCode::Opened(stock.back()));
        stock.pop_back();
        return;
    }
    // The talon turns back so that the card drawn first comes out first again.
    while (!talon.empty()) {
        stock.push_back(CardCode::Opened(talon.back()));
        talon.pop_back();
    }
}

bool Level::Data::CheckEnableMoveCard() {
    // 1. An Ace on the talon goes up at once.
    if (const int top = TalonGetTail(); top > 0 && CardCode::Number(top) == CARD_ACE) {
        for (int f = 0; f < FOUNDATION_CNT; ++f) {
            if (FoundationCheckEnableLink(f, top)) {
                talon.pop_back();
                return true;
            }
        }
    }

    // 2. Column tops that free a face-down card (or any Ace) go to a foundation.
    for (int c = 0; c < TABLEAU_CNT; ++c) {
        const auto& column = tableau[c];
        if (column.empty()) continue;
        const int top = column.back();
        const bool onOpenCard = column.size() > 1 && CardCode::IsOpen(column[column.size() - 2]);
        if (CardCode::Number(top) != CARD_ACE && onOpenCard) continue;
        for (int f = 0; f < FOUNDATION_CNT; ++f) {
            if (FoundationCheckEnableLink(f, top)) {
                TableauPop(c, top);
                return true;
            }
        }
    }

    // 3. Runs between columns, unless the run already lies on an equivalent card.
    for (int c = 0; c < TABLEAU_CNT; ++c) {
        auto& column = tableau[c];
        for (size_t m = 0; m < column.size(); ++m) {
            const int code = column[m];
            if (!CardCode::IsOpen(code)) continue;
            const int number = CardCode::Number(code);
            if (IsKing(number) && m == 0) continue;
            const int below = m > 0 ? column[m - 1] : 0;
            const int count = static_cast<int>(column.size() - m);
            const bool belowIsNext =
                below > 0 && CardCode::IsOpen(below) && CardCode::Number(below) == number + 1;
            for (int d = 0; d < TABLEAU_CNT; ++d) {
                if (d == c) continue;
                if (tableau[d].empty() && !IsKing(number)) continue;
                const int destTop = TableauGetTail(d);
                if (destTop > 0 && !IsSameColor(destTop, code) && CardCode::Number(destTop) == number + 1 &&
                    belowIsNext) {
                    continue;
                }
                if (TableauCheckEnableLinkToTableau(d, c, static_cast<int>(m), count)) {
                    if (m > 0) column[m - 1] = CardCode::Opened(column[m - 1]);
                    column.erase(column.begin() + static_cast<std::ptrdiff_t>(m), column.end());
                    return true;
                }
            }
        }
    }

    // 4. Any column top that a foundation takes.
    for (int f = 0; f < FOUNDATION_CNT; ++f) {
        for (int c = 0; c < TABLEAU_CNT; ++c) {
            const int top = TableauGetTail(c);
            if (FoundationCheckEnableLink(f, top)) {
                TableauPop(c, top);
                return true;
            }
        }
    }

    // 5. A foundation card comes back down when it lets the lowest face-up card of another column move.
    for (int f = 0; f < FOUNDATION_CNT; ++f) {
        const int card = FoundationGetTail(f);
        if (card <= 0 || CardCode::Number(card) < 2) continue;
        for (int o = 0; o < TABLEAU_CNT; ++o) {
            if (!TableauAccepts(CardOf(TableauGetTail(o)), CardCode::ToCard(card))) continue;
            bool freesCard = false;
            for (int other = 0; other < TABLEAU_CNT && !freesCard; ++other) {
                if (other == o) continue;
                const auto& column = tableau[other];
                for (size_t i = 0; i < column.size(); ++i) {
                    if (IsLowestOpen(column, i) && !IsSameColor(column[i], card) &&
                        CardCode::Number(column[i]) == CardCode::Number(card) - 1) {
                        freesCard = true;
                        break;
                    }
                }
            }
            if (freesCard) {
                tableau[o].push_back(CardCode::Opened(card));
                foundation[f].pop_back();
                return true;
            }
        }
    }

    // 6. The talon's top card, to a foundation first, else to a column.
    if (const int top = TalonGetTail(); top > 0) {
        for (int f = 0; f < FOUNDATION_CNT; ++f) {
            if (FoundationCheckEnableLink(f, top)) {
                talon.pop_back();
                return true;
            }
        }
        for (int g = 0; g < TABLEAU_CNT; ++g) {
            if (TableauCheckEnableLink(g, top)) {
                talon.pop_back();
                return true;
            }
        }
    }
    return false;
}

bool Level::Data::IsEnableClear() {
    int idleTurns = 0;
    for (int pass = 0; pass < MAX_TESTER_PASSES; ++pass) {
        if (CheckEnableMoveCard()) {
            idleTurns = 0;
        } else if (!talon.empty() || !stock.empty()) {
            const bool turning = stock.empty();
            ClickStock();
            if (turning) ++idleTurns;
        } else {
            ++idleTurns;
        }
        const bool allOpen = std::all_of(tableau.begin(), tableau.end(), [](const std::vector<int>& _column) {
            return _column.empty() || CardCode::IsOpen(_column.front());
        });
        if (allOpen) return true;
        if (idleTurns > 1) return false;
    }
    return false;
}
