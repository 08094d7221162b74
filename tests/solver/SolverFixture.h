// Helpers of the solver tests: cards by suit and number, small hand-made tables and random ones.
#pragma once

#include <array>
#include <utility>
#include <vector>

#include "engine/Random.h"
#include "model/Card.h"
#include "model/Level.h"
#include "solver/Solver.h"
#include "table/DealCodes.h"

namespace solvertest {

using deal_codes::C;
using deal_codes::D;
using deal_codes::Down;
using deal_codes::H;
using deal_codes::S;
using deal_codes::Up;

constexpr int DRAW_ONE = 1;
constexpr int DRAW_THREE = 3;

// Foundation f holds suit f + 1 from its Ace up to the given count.
inline void PutHome(SolverTable& _table, int _spades, int _diamonds, int _hearts, int _clubs) {
    const int counts[] = {_spades, _diamonds, _hearts, _clubs};
    for (int f = 0; f < 4; ++f) {
        _table.foundation[f].clear();
        for (int n = 1; n <= counts[f]; ++n)
            _table.foundation[f].push_back(Up(static_cast<eSUIT_TYPE>(f + 1), n));
    }
}

// Every card that is neither home nor on the table, in the stock in the given drawing order first.
inline void StockTheRest(SolverTable& _table, std::vector<int> _drawOrder = {}) {
    std::vector<bool> used(5 * 100, false);
    const auto mark = [&](int _code) { used[_code % CardCode::OPEN] = true; };
    for (const auto& pile : _table.foundation)
        for (int code : pile) mark(code);
    for (const auto& pile : _table.tableau)
        for (int code : pile) mark(code);
    for (int code : _drawOrder) mark(code);
    for (int suit = 1; suit <= 4; ++suit) {
        for (int n = 1; n <= 13; ++n) {
            const int code = Down(static_cast<eSUIT_TYPE>(suit), n);
            if (!used[code]) _drawOrder.push_back(code);
        }
    }
    // The last stock card is drawn first.
    _table.stock.assign(_drawOrder.rbegin(), _drawOrder.rend());
}

inline void Shuffle(std::vector<int>& _cards, engine::Random& _random) {
    for (int i = static_cast<int>(_cards.size()) - 1; i > 0; --i)
        std::swap(_cards[i], _cards[_random.Range(0, i + 1)]);
}

// Foundations built to random heights that leave _minLeft to _maxLeft cards not home; those cards, face
// down and shuffled.
inline std::vector<int> RandomHomeAndRest(SolverTable& _table, engine::Random& _random, int _minLeft,
                                          int _maxLeft) {
    std::array<int, 4> home{};
    int left = 0;
    do {
        left = 0;
        for (int& n : home) {
            n = _random.Range(0, 14);
            left += 13 - n;
        }
    } while (left < _minLeft || left > _maxLeft);
    PutHome(_table, home[0], home[1], home[2], home[3]);
    std::vector<int> rest;
    for (int f = 0; f < 4; ++f) {
        for (int n = home[f] + 1; n <= 13; ++n) rest.push_back(Down(static_cast<eSUIT_TYPE>(f + 1), n));
    }
    Shuffle(rest, _random);
    return rest;
}

// A full deal as the game's deal maker makes random ones, from _seed.
inline SolverTable FullRandomDeal(uint32_t _seed) {
    engine::Random random(_seed);
    Level::FoundationCounts home{};
    Level::TableauCounts columns{1, 2, 3, 4, 5, 6, 7};
    const Level::Data deal = Level::MakeRandom(home, columns, random);
    SolverTable table;
    table.tableau = deal.tableau;
    table.stock = deal.stock;
    return AsDealt(table);
}

}  // namespace solvertest
