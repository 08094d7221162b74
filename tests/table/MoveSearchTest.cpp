// The hint and the deal tester choose the same move: on a table of positions, the cards the Hint
// button slides and where to are the cards the tester moves and where it puts them.
#include <optional>

#include "TableFixture.h"
#include "model/MoveSearch.h"

using namespace table_test;

namespace {

struct Move {
    eLINK_STATUS from = eLINK_STATUS::none;
    int fromGroup = 0;
    eLINK_STATUS to = eLINK_STATUS::none;
    int toGroup = 0;
    std::vector<int> cards;  // face-down codes, so that a card turned on the way still matches
    bool operator==(const Move&) const = default;
};

std::ostream& operator<<(std::ostream& _out, const Move& _move) {
    _out << static_cast<int>(_move.from) << "/" << _move.fromGroup << " -> " << static_cast<int>(_move.to)
         << "/" << _move.toGroup << " cards";
    for (const int code : _move.cards) _out << " " << code;
    return _out;
}

// The piles of a position by kind and group.
std::vector<std::tuple<eLINK_STATUS, int, const std::vector<int>*>> Piles(const Level::Data& _deal) {
    std::vector<std::tuple<eLINK_STATUS, int, const std::vector<int>*>> piles;
    for (int f = 0; f < Level::FOUNDATION_CNT; ++f)
        piles.emplace_back(eLINK_STATUS::foundations, f, &_deal.foundation[f]);
    for (int t = 0; t < Level::TABLEAU_CNT; ++t)
        piles.emplace_back(eLINK_STATUS::tableau, t, &_deal.tableau[t]);
    piles.emplace_back(eLINK_STATUS::talon, 0, &_deal.talon);
    return piles;
}

// The tester's move, read from what it changed: the pile that shrank gave the cards, the one that
// grew took them.
std::optional<Move> TesterMove(const Level::Data& _before) {
    Level::Data after = _before;
    if (!after.CheckEnableMoveCard()) return std::nullopt;
    Move move;
    const auto was = Piles(_before);
    const auto now = Piles(after);
    for (size_t i = 0; i < was.size(); ++i) {
        const auto& [link, group, before] = was[i];
        const std::vector<int>& pile = *std::get<2>(now[i]);
        if (pile.size() < before->size()) {
            move.from = link;
            move.fromGroup = group;
        } else if (pile.size() > before->size()) {
            move.to = link;
            move.toGroup = group;
            for (size_t c = before->size(); c < pile.size(); ++c)
                move.cards.push_back(CardCode::Closed(pile[c]));
        }
    }
    return move;
}

Move Expected(eLINK_STATUS _from, int _fromGroup, eLINK_STATUS _to, int _toGroup, std::vector<int> _cards) {
    for (int& code : _cards) code = CardCode::Closed(code);
    return {_from, _fromGroup, _to, _toGroup, std::move(_cards)};
}

class HintAndTester : public TableTest {
protected:
    // Taps the Hint button as a player does and reads which cards slide where.
    std::optional<Move> HintMove() {
        Item::AddCount(eITEM_TYPE::hint, INT(1), false);
        mGame->RefreshItem(eITEM_TYPE::hint);
        EXPECT_EQ(mApp.Tap("Game/Canvas/Bottom/Hint"), "");
        mApp.Step(2);
        if (!mGame->IsHintRunning()) return std::nullopt;
        Move move;
        for (const HintCard& record : mGame->HintCards()) {
            move.from = record.origin_link;
            move.fromGroup = record.origin_group;
            move.to = record.target_link;
            move.toGroup = record.target_group;
            move.cards.push_back(CardCode::Make(false, record.obj->SuitType(), record.obj->Number()));
        }
        // A tap on the table ends the hint.
        mApp.Auto().TapAt({0, 0});
        Settle();
        return move;
    }
};

TEST_F(HintAndTester, ChooseTheSameMoveStepByStep) {
    using enum eLINK_STATUS;
    struct Case {
        const char* name;
        Level::Data deal;
        std::optional<Move> move;
    };
    const auto deal = [](auto _fill) {
        Level::Data data;
        // A card left in the stock keeps the automatic finish out of the way.
        data.stock = {Down('H', 8)};
        _fill(data);
        return data;
    };
    const Case cases[] = {
        {"1: a talon Ace goes home before any column move", deal([](Level::Data& _d) {
             _d.talon = {Up('D', 7), Up('C', 1)};
             _d.tableau[0] = {Down('C', 9), Up('D', 5)};
             _d.tableau[1] = {Up('S', 6)};
         }),
         Expected(talon, 0, foundations, 0, {Up('C', 1)})},
        {"2: a column's top on a face-down card goes home before a column move", deal([](Level::Data& _d) {
             _d.foundation[0] = {Up('S', 1)};
             _d.tableau[0] = {Down('H', 3), Up('S', 2)};
             _d.tableau[1] = {Down('C', 9), Up('D', 5)};
             _d.tableau[2] = {Up('S', 6)};
         }),
         Expected(tableau, 0, foundations, 0, {Up('S', 2)})},
        {"3: on a face-up card it waits for the column move", deal([](Level::Data& _d) {
             _d.foundation[0] = {Up('S', 1)};
             _d.tableau[0] = {Up('H', 3), Up('S', 2)};
             _d.tableau[1] = {Down('C', 9), Up('D', 5)};
             _d.tableau[2] = {Up('S', 6)};
         }),
         Expected(tableau, 1, tableau, 2, {Up('D', 5)})},
        {"3: a King on a face-down card moves into the first empty column, run and all",
         deal([](Level::Data& _d) {
             _d.tableau[0] = {Down('D', 4), Up('S', 13), Up('H', 12)};
             _d.tableau[2] = {Up('C', 3)};
         }),
         Expected(tableau, 0, tableau, 1, {Up('S', 13), Up('H', 12)})},
        {"3: a run on a card like the one it would go onto stays; 6 moves the talon's top",
         deal([](Level::Data& _d) {
             _d.tableau[0] = {Down('C', 2), Up('H', 10), Up('S', 9)};
             _d.tableau[1] = {Up('D', 10)};
             _d.tableau[2] = {Up('C', 6)};
             _d.talon = {Up('H', 5)};
         }),
         Expected(talon, 0, tableau, 2, {Up('H', 5)})},
        {"4: with no column move left the card on a face-up card goes home", deal([](Level::Data& _d) {
             _d.foundation[0] = {Up('S', 1)};
             _d.tableau[0] = {Up('H', 3), Up('S', 2)};
         }),
         Expected(tableau, 0, foundations, 0, {Up('S', 2)})},
        {"5: a foundation card comes down to free a column's lowest face-up card", deal([](Level::Data& _d) {
             _d.foundation[0] = {Up('D', 1), Up('D', 2), Up('D', 3)};
             _d.tableau[0] = {Up('S', 4)};
             _d.tableau[1] = {Down('H', 13), Up('C', 2)};
         }),
         Expected(foundations, 0, tableau, 0, {Up('D', 3)})},
        {"6: the talon's top goes home first", deal([](Level::Data& _d) {
             _d.foundation[2] = {Up('H', 1)};
             _d.tableau[4] = {Up('C', 3)};
             _d.talon = {Up('H', 2)};
         }),
         Expected(talon, 0, foundations, 2, {Up('H', 2)})},
        {"6: else onto a column", deal([](Level::Data& _d) {
             _d.tableau[4] = {Up('C', 3)};
             _d.talon = {Up('D', 2)};
         }),
         Expected(talon, 0, tableau, 4, {Up('D', 2)})},
        {"6: a King from the talon into the first empty column", deal([](Level::Data& _d) {
             _d.tableau[1] = {Up('H', 5)};
             _d.talon = {Up('S', 13)};
         }),
         Expected(talon, 0, tableau, 0, {Up('S', 13)})},
        {"none: a King at the bottom of a column stays there", deal([](Level::Data& _d) {
             _d.tableau[0] = {Up('S', 13), Up('H', 12)};
         }),
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Move> tester = TesterMove(c.deal);
        EXPECT_EQ(tester, c.move) << "the tester";
        LayOut(c.deal);
        EXPECT_EQ(HintMove(), tester) << "the hint";
    }
}

}  // namespace
