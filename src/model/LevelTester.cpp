// The deal tester: pile operations on card codes, and the greedy player that judges generated deals by
// making the moves the table's move search finds.
#include <algorithm>
#include <optional>

#include "model/Level.h"
#include "model/MoveSearch.h"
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
    const auto move = FindMove(*this);
    if (!move) return false;
    ApplyMove(*this, *move);
    return true;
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
