// The moves of a search position, ranked, and the moves made at once.
#include "solver/Moves.h"

#include <algorithm>
#include <bit>

#include "model/Card.h"
#include "solver/Pruning.h"
#include "solver/Waits.h"

namespace solver {

namespace {

// The next card of each suit that may go home at once, one bit each: a card may when every card that
// could ever lie on it is home already, and so is every card that could lie on those (both of the other
// colour one lower, the other suit of its colour two lower). Play can then never need it on the table,
// nor need the cards above it on its foundation.
uint64_t SafeHomeCards(const std::array<uint8_t, SUITS>& _home) {
    const int lowestRed = std::min(_home[1], _home[2]);
    const int lowestBlack = std::min(_home[0], _home[3]);
    uint64_t cards = 0;
    for (int s = 0; s < SUITS; ++s) {
        const int next = _home[s];  // the next card's rank less one
        if (next == RANKS) continue;
        const int twinSuit = SUITS - 1 - s;
        if ((IsRed(s) ? lowestBlack : lowestRed) >= next && _home[twinSuit] + 1 >= next)
            cards |= uint64_t{1} << (s * RANKS + next);
    }
    return cards;
}

// The next card of each suit, one bit each.
uint64_t NextHomeCards(const std::array<uint8_t, SUITS>& _home) {
    uint64_t cards = 0;
    for (int s = 0; s < SUITS; ++s) {
        if (_home[s] < RANKS) cards |= uint64_t{1} << (s * RANKS + _home[s]);
    }
    return cards;
}

// Makes every safe move home, from the column tops and, in draw one, from anywhere in the stock or talon,
// where taking a card out cannot change which other cards come within reach. An eager search takes every
// card home that can go, safe or not: it may miss wins, so it never proves a loss.
void MakeSafeMoves(Position& _position, int _drawCount, bool _eager, std::vector<Move>& _made) {
    const auto mayGo = [&] { return _eager ? NextHomeCards(_position.home) : SafeHomeCards(_position.home); };
    bool moved = true;
    while (moved) {
        moved = false;
        uint64_t going = mayGo();
        for (int c = 0; c < COLUMNS && (going & _position.topCards) != 0; ++c) {
            if (_position.length[c] > 0 && ((going >> _position.Top(c)) & 1u) != 0) {
                const Move move{eMOVE::column_to_foundation, static_cast<uint8_t>(c), 0, 0};
                _position.Apply(move);
                _made.push_back(move);
                moved = true;
                going = mayGo();
            }
        }
        if (_drawCount != 1) {
            // Three to a tap: only the talon's top card can go without changing what comes within reach.
            const int top = _position.drawn - 1;
            if (_eager && top >= 0 && _position.GoesHome(_position.sequence[top])) {
                const Move move{eMOVE::talon_to_foundation, static_cast<uint8_t>(top), 0, 0};
                _position.Apply(move);
                _made.push_back(move);
                moved = true;
            }
            continue;
        }
        for (int i = 0; i < _position.sequenceLength && going != 0; ++i) {
            if (((going >> _position.sequence[i]) & 1u) != 0) {
                const Move move{eMOVE::talon_to_foundation, static_cast<uint8_t>(i), 0, 0};
                _position.Apply(move);
                _made.push_back(move);
                moved = true;
                break;
            }
        }
    }
}

// For each card, the columns whose top card takes it (at most two); Kings get the first empty column.
struct Targets {
    std::array<uint8_t, CARDS> columns{};

    explicit Targets(const Position& _p) {
        int firstEmpty = -1;
        for (int d = COLUMNS - 1; d >= 0; --d) {
            if (_p.length[d] == 0) {
                firstEmpty = d;
                continue;
            }
            const CardId top = _p.Top(d);
            const int rank = RankOf(top);
            if (rank == 1) continue;
            // The two cards one lower of the other colour.
            for (int suit = 0; suit < SUITS; ++suit) {
                if (IsRed(suit) != IsRed(SuitOf(top)))
                    columns[suit * RANKS + rank - 2] |= static_cast<uint8_t>(1u << d);
            }
        }
        // Empty columns are alike, so a King only ever goes to the first of them.
        if (firstEmpty >= 0) {
            for (int suit = 0; suit < SUITS; ++suit)
                columns[suit * RANKS + RANKS - 1] = static_cast<uint8_t>(1u << firstEmpty);
        }
    }
};

}  // namespace

// A twin move lays bare the card its run lay on. In a variant only the moves that use each card so laid
// bare are new: one that moves it (home, or with the run beneath it) or puts a card onto it. Any other
// move leads where one of the position's own or of a smaller variant leads, but for twin moves, which
// go back and forth. _bare holds the column of each laid-bare card, one per bit of the variant.
void GenerateMoves(const Position& _p, const Shared& _shared, uint8_t _variant,
                   const std::array<int8_t, COLUMNS>& _bare, std::vector<RankedMove>& _out) {
    const auto u8 = [](int _v) { return static_cast<uint8_t>(_v); };
    constexpr unsigned ALL_COLUMNS = (1u << COLUMNS) - 1;
    unsigned bareColumns = 0;
    // The variant's twin moves that laid a card bare in each column, one bit each.
    std::array<uint8_t, COLUMNS> bareIn{};
    for (int t = 0; _variant >> t; ++t) {
        if ((_variant >> t) & 1u) {
            bareColumns |= 1u << _bare[t];
            bareIn[_bare[t]] = static_cast<uint8_t>(bareIn[_bare[t]] | 1u << t);
        }
    }
    // Keeps a move of a variant only when it uses every card its twin moves laid bare.
    const auto add = [&](const Move& _move, eORDER _order, int _weight) {
        if (_variant != 0) {
            const bool fromColumn =
                _move.kind == eMOVE::column_to_foundation || _move.kind == eMOVE::column_to_column;
            const bool toColumn =
                _move.kind != eMOVE::column_to_foundation && _move.kind != eMOVE::talon_to_foundation;
            const unsigned uses = (fromColumn ? bareIn[_move.from] : 0u) | (toColumn ? bareIn[_move.to] : 0u);
            if (uses != _variant) return;
        }
        _out.push_back({_move, _variant, _order, _weight});
    };
    // A laid-bare card is never an empty column.
    const Targets targets(_p);
    const auto forTargets = [&](CardId _card, unsigned _columns, auto&& _emit) {
        for (unsigned mask = targets.columns[_card] & _columns; mask != 0; mask &= mask - 1)
            _emit(std::countr_zero(mask));
    };
    const unsigned anyTarget = _variant == 0 ? ALL_COLUMNS : bareColumns;

    const bool kingWaits = _shared.kingWaits;
    for (int c = 0; c < COLUMNS; ++c) {
        const int length = _p.length[c];
        if (length == 0) continue;
        const bool bare = _variant == 0 || ((bareColumns >> c) & 1u);
        const int faceDown = _p.faceDown[c];
        const CardId top = _p.Top(c);
        if (bare && _shared.homeMoves && _p.GoesHome(top)) {
            const bool uncovers = length - 1 == faceDown && faceDown > 0;
            add({eMOVE::column_to_foundation, u8(c), 0, 0},
                uncovers ? eORDER::uncovering_home : eORDER::column_home, faceDown);
        }
        // Part of a run can only go onto the twin of the card beneath it: that is a twin move, made
        // through the variants of the position. A King heading its column without face-down cards
        // beneath would only change places.
        const CardId base = _p.column[c][faceDown];
        if (faceDown == 0 && (RankOf(base) == CARD_KING || !kingWaits)) continue;
        // A lone card that can go home goes there instead, as PlacingMayHelp says.
        if (!_shared.eager && base == top && _p.GoesHome(top)) continue;
        const eORDER order = faceDown > 0 ? eORDER::uncovering_run : eORDER::emptying_run;
        forTargets(base, (bare ? ALL_COLUMNS : bareColumns) & ~(1u << c) & _shared.onto, [&](int _d) {
            add({eMOVE::column_to_column, u8(c), u8(faceDown), u8(_d)}, order, faceDown);
        });
    }

    for (uint64_t within = _shared.reachableIndices; within != 0; within &= within - 1) {
        const int i = std::countr_zero(within);
        const CardId card = _p.sequence[i];
        const bool home = _variant == 0 && _shared.homeMoves && _p.GoesHome(card);
        unsigned fits = targets.columns[card] & anyTarget & _shared.onto;
        if (fits != 0 && !PlacingMayHelp(_p, _shared.drawCount, _shared.ready, card)) fits = 0;
        if (!home && fits == 0) continue;
        // The card on top now comes first, then those fewest taps away.
        const int weight = -_p.TapsTo(_shared.drawCount, i);
        if (home) add({eMOVE::talon_to_foundation, u8(i), 0, 0}, eORDER::talon_home, weight);
        forTargets(card, fits, [&](int _d) {
            add({eMOVE::talon_to_column, u8(i), 0, u8(_d)}, eORDER::talon_down, weight);
        });
    }

    for (int s = 0; s < SUITS && !_shared.eager; ++s) {
        if (_p.home[s] == 0) continue;
        const CardId card = static_cast<CardId>(s * RANKS + _p.home[s] - 1);
        if ((targets.columns[card] & anyTarget) == 0 || !DownMayHelp(_p, _shared.usable, s)) continue;
        forTargets(card, anyTarget, [&](int _d) {
            add({eMOVE::foundation_to_column, u8(s), 0, u8(_d)}, eORDER::foundation_down, 0);
        });
    }
}

// The safe moves home and the twin moves, until neither finds anything more to do.
void Settle(Position& _position, int _drawCount, bool _eager, std::vector<Move>& _made) {
    do {
        MakeSafeMoves(_position, _drawCount, _eager, _made);
    } while (_position.SettleTwins(_made));
}

// Makes the twin moves of the variant; _bare gets the column of the card each one laid bare.
void ApplyVariant(Position& _position, const std::array<std::array<CardId, 2>, COLUMNS>& _twins,
                  uint8_t _variant, std::vector<Move>& _made, std::array<int8_t, COLUMNS>& _bare) {
    for (int t = 0; _variant >> t; ++t) {
        if (((_variant >> t) & 1u) == 0) continue;
        _position.MoveOntoTwin(_twins[t][0], _twins[t][1], _made);
        _bare[t] = static_cast<int8_t>(_made.back().from);
    }
}

// The other order of a restart of the narrow search. A depth-first search that went wrong near the root
// can spend its whole budget beneath that choice; another order leads elsewhere first. A column's top
// card going home to turn a card still comes first and a run that empties a column last, but the moves
// between (a card home, a run onto another column, a talon card down) fall into those buckets at random,
// and ties fall at random. Each move's draw depends on the seed and the move alone, so a restart is
// reproducible.
void ShuffleMoves(std::vector<RankedMove>& _moves, size_t _begin, uint64_t _seed) {
    constexpr int MIXED_FIRST = static_cast<int>(eORDER::talon_home);
    constexpr int MIXED_COUNT = static_cast<int>(eORDER::talon_down) - MIXED_FIRST + 1;
    for (size_t m = _begin; m < _moves.size(); ++m) {
        RankedMove& ranked = _moves[m];
        uint64_t draw = _seed * 0x9e3779b97f4a7c15u;
        draw ^= (uint64_t{ranked.variant} << 32 | uint64_t{static_cast<uint8_t>(ranked.move.kind)} << 24 |
                 uint64_t{ranked.move.from} << 16 | uint64_t{ranked.move.index} << 8 | ranked.move.to) *
                0xbf58476d1ce4e5b9u;
        draw ^= draw >> 31;
        draw *= 0x94d049bb133111ebu;
        draw ^= draw >> 29;
        ranked.tie = static_cast<uint32_t>(draw);
        ranked.weight = 0;
        const int order = static_cast<int>(ranked.order);
        if (order >= MIXED_FIRST && order < MIXED_FIRST + MIXED_COUNT)
            ranked.order = static_cast<eORDER>(MIXED_FIRST + static_cast<int>((draw >> 40) % MIXED_COUNT));
    }
}

VariantFilter::VariantFilter(const Position& _p, const Shared& _shared,
                             const std::array<std::array<CardId, 2>, COLUMNS>& _twins,
                             const std::array<int8_t, COLUMNS>& _columns, int _twinCount) {
    const uint64_t tops = _p.topCards;
    uint64_t movable = 0;
    bool anyEmpty = false;
    for (int c = 0; c < COLUMNS; ++c) {
        if (_p.length[c] == 0) {
            anyEmpty = true;
            continue;
        }
        movable |= uint64_t{1} << _p.column[c][_p.faceDown[c]];
    }
    for (uint64_t within = _shared.reachableIndices; within != 0; within &= within - 1)
        movable |= uint64_t{1} << _p.sequence[std::countr_zero(within)];
    for (int s = 0; s < SUITS && !_shared.eager; ++s) {
        if (_p.home[s] > 0) movable |= uint64_t{1} << (s * RANKS + _p.home[s] - 1);
    }
    for (int t = 0; t < _twinCount; ++t) {
        const int c = _columns[t];
        mColumn[t] = static_cast<int8_t>(c);
        int target = 0;
        while (_p.length[target] == 0 || _p.Top(target) != _twins[t][1]) ++target;
        mTarget[t] = static_cast<int8_t>(target);
        // The run's head lies on the twin of the column top it goes onto.
        mBare[t] = TwinOf(_twins[t][1]);
        mBase[t] = _p.column[c][_p.faceDown[c]];
        const bool baseFits = RankOf(mBase[t]) == RANKS
                                  ? anyEmpty
                                  : (HostsOf(mBase[t]) & (tops | uint64_t{1} << mBare[t])) != 0;
        mSingle[t] = _p.GoesHome(mBare[t]) || baseFits || (GuestsOf(mBare[t]) & movable) != 0;
    }
}

bool VariantFilter::MayHaveMoves(unsigned _variant) const {
    const int first = std::countr_zero(_variant);
    const unsigned rest = _variant & (_variant - 1);
    if (rest == 0) return mSingle[first];
    const int second = std::countr_zero(rest);
    const bool apart = mColumn[first] != mColumn[second] && mTarget[first] != mColumn[second] &&
                       mTarget[second] != mColumn[first];
    if (!apart) return true;
    return (HostsOf(mBase[first]) >> mBare[second] & 1u) != 0 ||
           (HostsOf(mBase[second]) >> mBare[first] & 1u) != 0;
}

}  // namespace solver
