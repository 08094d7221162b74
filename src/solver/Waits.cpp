// Cards sent home at once and cards brought down that wait for their use, with the argument that the two
// keep every win.
//
// DownMayHelp's argument turns any winning line into one where each card brought down from a foundation
// comes down right before the first move that uses it (a card put onto it, or the card below it on its
// foundation coming down), with only other cards coming down between; PlacingMayHelp puts a card from the
// stock before those, not among them. So after a card X comes down and until it is used, that line brings
// down cards, and the first move of another kind puts a card onto X (directly, or through a twin move that
// the safe and twin moves after a move or a variant make): it uses one card, and then no card waits. One
// card down may use two that wait (the one it lands on and the one above it on its foundation), so more
// than two may wait; then the search stops choosing among the moves until a move of another kind.
//
// A card X at a column's top that lies on a face-up card and can go home can come straight back onto the
// same card: sending it home at once keeps every win while no card waits. A winning line from there with
// X on the table either sends X home (left out), moves it along with the run beneath or onto its host's
// twin (left out: X then comes down onto the card it lies on), or uses it: X comes down right before, onto
// the card it lies on in that line, which is at a column's top, as nothing was on X. Home, X counts for the
// other rules wherever they ask for a card at hand (it is home: PlacingMayHelp's ready cards, the cards a
// card brought down could use, the card for the one below it), and it turns no card over and empties no
// column. While cards wait no card is sent home at once, as a waiting card must stay for its use.
//
// A position where cards wait allows fewer moves than the same position with none waiting, and does not
// send cards home, so it is keyed apart.
#include "solver/Waits.h"

#include <algorithm>

namespace solver {

namespace {

// A key uses at most 166 of its 192 bits (see Position::Key); the waits go in the top thirteen.
constexpr int CARD_BITS = 6;
constexpr int WAITS_SHIFT = 64 - 2 * CARD_BITS - 1;

int ColumnTopped(const Position& _p, CardId _card) {
    for (int c = 0; c < COLUMNS; ++c) {
        if (_p.length[c] > 0 && _p.Top(c) == _card) return c;
    }
    return -1;
}

bool PutsOnto(const Move& _move, int _column) {
    return (_move.kind == eMOVE::column_to_column || _move.kind == eMOVE::talon_to_column) &&
           _move.to == _column;
}

}  // namespace

Waits WaitsAfter(const Waits& _waits, const Position& _before, const Move& _move, const Position& _after) {
    if (_move.kind != eMOVE::foundation_to_column) return {};
    Waits after;
    after.unknown = _waits.unknown;
    const CardId down = static_cast<CardId>(_move.from * RANKS + _before.home[_move.from] - 1);
    std::array<CardId, 3> waiting{};
    int count = 0;
    // A waiting card that is no longer a column's top got a card onto it, or went home.
    for (const CardId card : _waits.card) {
        if (card != NO_CARD && !(RankOf(down) < RANKS && card == down + 1) && ColumnTopped(_after, card) >= 0)
            waiting[count++] = card;
    }
    if (ColumnTopped(_after, down) >= 0) waiting[count++] = down;
    if (count > 2) {
        after.unknown = true;
        return after;
    }
    std::sort(waiting.begin(), waiting.begin() + count);
    std::copy_n(waiting.begin(), count, after.card.begin());
    return after;
}

bool MayMoveWhile(const Waits& _waits, const Position& _p, const Move& _move,
                  std::span<const Move> _twinMoves) {
    if (!_waits.Any() || _waits.unknown || _move.kind == eMOVE::foundation_to_column) return true;
    if (_waits.card[1] != NO_CARD) return false;
    const int column = ColumnTopped(_p, _waits.card[0]);
    return PutsOnto(_move, column) || std::any_of(_twinMoves.begin(), _twinMoves.end(),
                                                  [&](const Move& _m) { return PutsOnto(_m, column); });
}

int WaitingColumn(const Position& _p, const Waits& _waits) {
    return _waits.card[1] != NO_CARD ? -2 : ColumnTopped(_p, _waits.card[0]);
}

bool SendHomeAtOnce(Position& _p, std::vector<Move>& _made) {
    uint64_t next = 0;
    for (int s = 0; s < SUITS; ++s) next |= _p.home[s] < RANKS ? uint64_t{1} << (s * RANKS + _p.home[s]) : 0;
    // Most positions have no column top that could go home.
    if ((next & _p.topCards) == 0) return false;
    bool any = false;
    for (bool moved = true; moved;) {
        moved = false;
        for (int c = 0; c < COLUMNS; ++c) {
            if (_p.length[c] >= _p.faceDown[c] + 2 && _p.GoesHome(_p.Top(c))) {
                const Move move{eMOVE::column_to_foundation, static_cast<uint8_t>(c), 0, 0};
                _p.Apply(move);
                _made.push_back(move);
                moved = any = true;
            }
        }
    }
    return any;
}

PositionKey WithWaits(PositionKey _key, const Waits& _waits) {
    if (!_waits.Any()) return _key;
    const auto bits = [](CardId _card) { return _card == NO_CARD ? uint64_t{0} : uint64_t{_card} + 1; };
    const uint64_t waits = bits(_waits.card[0]) | bits(_waits.card[1]) << CARD_BITS |
                           uint64_t{_waits.unknown} << (2 * CARD_BITS);
    _key[2] |= waits << WAITS_SHIFT;
    return _key;
}

}  // namespace solver
