// The table's piles and undo records turned into the solver's lists of card codes.
#include "table/TableForSolver.h"

#include <algorithm>

#include "table/Game.h"

namespace TableForSolver {

namespace {

template <class Pile>
std::vector<int> Codes(const Pile& _pile) {
    std::vector<int> codes;
    codes.reserve(_pile.size());
    for (const CardObj* card : _pile) codes.push_back(CardCode::Make(card->GetCard()));
    return codes;
}

bool SameCard(int _code, const Card& _card) {
    return CardCode::Suit(_code) == _card.suit_type && CardCode::Number(_code) == _card.number;
}

void TakeOut(SolverTable& _table, const Card& _card) {
    const auto from = [&](std::vector<int>& _pile) {
        const auto it =
            std::find_if(_pile.begin(), _pile.end(), [&](int _code) { return SameCard(_code, _card); });
        if (it == _pile.end()) return false;
        _pile.erase(it);
        return true;
    };
    for (auto& pile : _table.foundation)
        if (from(pile)) return;
    for (auto& pile : _table.tableau)
        if (from(pile)) return;
    if (!from(_table.talon)) from(_table.stock);
}

}  // namespace

SolverTable Now(const Game& _game) {
    SolverTable table;
    for (int f = 0; f < Game::FOUNDATION_CNT; ++f) table.foundation[f] = Codes(_game.FoundationCards()[f]);
    for (int c = 0; c < Game::TABLEAU_CNT; ++c) table.tableau[c] = Codes(_game.TableauCards()[c]);
    table.talon = Codes(_game.TalonCards());
    table.stock = Codes(_game.StockCards());
    // A card in the middle of its flip counts as it will lie: the talon's face up, the stock's face down.
    for (int& code : table.talon) code = CardCode::Opened(code);
    for (int& code : table.stock) code = CardCode::Closed(code);
    return table;
}

SolverTable Before(SolverTable _after, const GameData::Undo& _record) {
    for (const Card& card : _record.objs) TakeOut(_after, card);
    const auto opened = [](const Card& _card) { return CardCode::Opened(CardCode::Make(_card)); };
    switch (_record.from_link_status) {
        case eLINK_STATUS::foundations:
            for (const Card& card : _record.objs)
                _after.foundation[_record.from_group].push_back(opened(card));
            break;
        case eLINK_STATUS::talon:
            // One card back onto the talon, or a turned talon in its former order.
            for (const Card& card : _record.objs) _after.talon.push_back(opened(card));
            break;
        case eLINK_STATUS::stock:
            // A draw undone: the first card drawn lies on top of the stock again.
            for (auto it = _record.objs.rbegin(); it != _record.objs.rend(); ++it)
                _after.stock.push_back(CardCode::Closed(CardCode::Make(*it)));
            break;
        case eLINK_STATUS::tableau: {
            auto& column = _after.tableau[_record.from_group];
            // The card the move laid bare was face down before it.
            if (!column.empty() && !_record.prev_open) column.back() = CardCode::Closed(column.back());
            for (const Card& card : _record.objs) column.push_back(opened(card));
            break;
        }
        default:
            break;
    }
    return _after;
}

std::vector<SolverTable> History(const Game& _game) {
    std::vector<SolverTable> history{Now(_game)};
    const auto& undo = _game.UndoList();
    history.reserve(undo.size() + 1);
    for (auto it = undo.rbegin(); it != undo.rend(); ++it)
        history.push_back(Before(history.back(), it->undo));
    return history;
}

}  // namespace TableForSolver
