// The search: depth first over positions with a table of every position already reached, safe moves to
// the foundations made at once, and the moves of each position tried in a promising order; a narrow
// search that only looks for a win runs between two parts of the search of every line.
#include "solver/Solver.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <optional>
#include <span>

#include "solver/Deadlock.h"
#include "solver/Position.h"
#include "solver/Pruning.h"
#include "solver/SeenTable.h"
#include "solver/Waits.h"
#include "table/Card.h"

using namespace solver;

namespace {

constexpr int64_t NODES_PER_CLOCK_CHECK = 1024;
// The narrow search gets this many nodes when the budget has no bound.
constexpr int64_t UNBOUNDED_NARROW_NODES = 2'000'000;
constexpr double MIN_SECONDS = 0.001;
// The narrow search's budget: the part of its first run in the usual order, and of each restart after it.
constexpr double NARROW_FIRST_SHARE = 0.03125;
constexpr double NARROW_RESTART_SHARE = 0.03125;
// The search of every line gets this part of the whole budget before the narrow search starts: it wins or
// proves lost at once many deals on which the narrow search would spend its whole share first.
constexpr double FULL_FIRST_SHARE = 0.03125;
// The first search of every line gets this many nodes when the budget has no bound.
constexpr int64_t UNBOUNDED_FULL_FIRST_NODES = 65'536;

// Earlier buckets are tried first.
enum class eORDER : uint8_t {
    uncovering_home = 0,  // a column's top card home, turning a face-down card
    talon_home,
    uncovering_run,  // a whole run off face-down cards
    column_home,
    talon_down,
    emptying_run,  // a whole column onto another, leaving it empty
    foundation_down,
    max
};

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
        for (int c = 0; c < COLUMNS && going != 0; ++c) {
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

// With no card face down and none left in the stock or talon, each column is one run whose lowest card
// is its top, so the lowest card on the table can always go home next: the position is won.
bool IsClearlyWon(const Position& _position) {
    return _position.sequenceLength == 0 && _position.NoneFaceDown();
}

void AppendFinish(Position _position, std::vector<TableMove>& _out) {
    while (!_position.Won()) {
        for (int c = 0; c < COLUMNS; ++c) {
            if (_position.length[c] > 0 && _position.GoesHome(_position.Top(c))) {
                const Move move{eMOVE::column_to_foundation, static_cast<uint8_t>(c), 0, 0};
                _position.AppendActions(move, 1, _out);
                _position.Apply(move);
            }
        }
    }
}

struct RankedMove {
    Move move;
    uint8_t variant;  // which twin moves come first, one bit each
    eORDER order;
    int weight;  // within a bucket, higher first
    // Within a weight, lower first: a restart's draw, else 0.
    uint32_t tie = 0;
    // The variant's twin moves as made on the frame's position, so that a child need not look for them.
    std::array<Move, 2> twin{};
};

// An emptied column only ever takes a King, and a King at the bottom of a column never needs to move, so
// emptying one more column helps only while more Kings wait, neither home nor at a column's bottom, than
// there are empty columns for them.
bool KingWaits(const Position& _p) {
    int empty = 0;
    for (int c = 0; c < COLUMNS; ++c) empty += _p.length[c] == 0;
    int waiting = 0;
    for (int s = 0; s < SUITS; ++s) {
        if (_p.home[s] == RANKS) continue;
        const CardId king = static_cast<CardId>(s * RANKS + RANKS - 1);
        bool atBottom = false;
        for (int c = 0; c < COLUMNS && !atBottom; ++c) atBottom = _p.length[c] > 0 && _p.column[c][0] == king;
        waiting += !atBottom;
    }
    return waiting > empty;
}

// What the variants of a position share: twin moves change neither the stock and talon nor any King,
// nor turn a card, nor send one home.
struct Shared {
    int drawCount = 1;
    bool eager = false;
    // Whether emptying a column may help: KingWaits, or KingReady for the search of every line.
    bool kingWaits = false;
    uint64_t usable = 0;
    // The cards that could go onto a card at once: see PlacingMayHelp.
    uint64_t ready = 0;
    std::array<bool, CARDS> reachable{};
    // While cards wait, the columns that moves other than cards brought down may put cards onto, and
    // whether they may send cards home: MayMoveWhile keeps no others, so they are not made.
    unsigned onto = (1u << COLUMNS) - 1;
    bool homeMoves = true;
};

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

// A twin move lays bare the card its run lay on. In a variant only the moves that use each card so laid
// bare are new: one that moves it (home, or with the run beneath it) or puts a card onto it. Any other
// move leads where one of the position's own or of a smaller variant leads, but for twin moves, which
// go back and forth. _bare holds the column of each laid-bare card, one per bit of the variant.
void GenerateMoves(const Position& _p, const Shared& _shared, uint8_t _variant,
                   const std::array<int8_t, COLUMNS>& _bare, std::vector<RankedMove>& _out) {
    const auto& reachable = _shared.reachable;
    const auto u8 = [](int _v) { return static_cast<uint8_t>(_v); };
    constexpr unsigned ALL_COLUMNS = (1u << COLUMNS) - 1;
    unsigned bareColumns = 0;
    for (int t = 0; _variant >> t; ++t) {
        if ((_variant >> t) & 1u) bareColumns |= 1u << _bare[t];
    }
    // Keeps a move of a variant only when it uses every card its twin moves laid bare.
    const auto add = [&](const Move& _move, eORDER _order, int _weight) {
        if (_variant != 0) {
            const bool fromColumn =
                _move.kind == eMOVE::column_to_foundation || _move.kind == eMOVE::column_to_column;
            const bool toColumn =
                _move.kind != eMOVE::column_to_foundation && _move.kind != eMOVE::talon_to_foundation;
            unsigned uses = 0;
            for (int t = 0; _variant >> t; ++t) {
                if (((_variant >> t) & 1u) == 0) continue;
                if ((fromColumn && _move.from == _bare[t]) || (toColumn && _move.to == _bare[t]))
                    uses |= 1u << t;
            }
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

    for (int i = 0; i < _p.sequenceLength; ++i) {
        if (!reachable[i]) continue;
        const CardId card = _p.sequence[i];
        const bool home = _variant == 0 && _shared.homeMoves && _p.GoesHome(card);
        unsigned fits = targets.columns[card] & anyTarget & _shared.onto;
        if (fits != 0 && !_shared.eager && !PlacingMayHelp(_p, _shared.drawCount, _shared.ready, card))
            fits = 0;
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

// Most variants have no move of their own. A move of a variant uses every card its twin moves laid bare,
// so a variant can have one only if: for one twin move, the laid-bare card goes home, its column's run
// finds a place, or a card that may move (a column's first face-up card, a reachable talon card, a
// foundation's top) goes onto it; for two twin moves in four different columns, one column's run goes
// onto the other's laid-bare card. Variants that fail this are passed over without being made.
class VariantFilter {
public:
    VariantFilter(const Position& _p, const Shared& _shared,
                  const std::array<std::array<CardId, 2>, COLUMNS>& _twins, int _twinCount) {
        std::array<int8_t, CARDS> columnOf;
        std::array<int8_t, CARDS> indexOf;
        columnOf.fill(-1);
        uint64_t tops = 0;
        uint64_t movable = 0;
        bool anyEmpty = false;
        for (int c = 0; c < COLUMNS; ++c) {
            if (_p.length[c] == 0) {
                anyEmpty = true;
                continue;
            }
            tops |= uint64_t{1} << _p.Top(c);
            movable |= uint64_t{1} << _p.column[c][_p.faceDown[c]];
            for (int i = _p.faceDown[c]; i < _p.length[c]; ++i) {
                columnOf[_p.column[c][i]] = static_cast<int8_t>(c);
                indexOf[_p.column[c][i]] = static_cast<int8_t>(i);
            }
        }
        for (int i = 0; i < _p.sequenceLength; ++i) {
            if (_shared.reachable[i]) movable |= uint64_t{1} << _p.sequence[i];
        }
        for (int s = 0; s < SUITS && !_shared.eager; ++s) {
            if (_p.home[s] > 0) movable |= uint64_t{1} << (s * RANKS + _p.home[s] - 1);
        }
        for (int t = 0; t < _twinCount; ++t) {
            const int c = columnOf[_twins[t][0]];
            mColumn[t] = static_cast<int8_t>(c);
            mTarget[t] = columnOf[_twins[t][1]];
            mBare[t] = _p.column[c][indexOf[_twins[t][0]] - 1];
            mBase[t] = _p.column[c][_p.faceDown[c]];
            const bool baseFits = RankOf(mBase[t]) == RANKS
                                      ? anyEmpty
                                      : (HostsOf(mBase[t]) & (tops | uint64_t{1} << mBare[t])) != 0;
            mSingle[t] = _p.GoesHome(mBare[t]) || baseFits || (GuestsOf(mBare[t]) & movable) != 0;
        }
    }

    bool MayHaveMoves(unsigned _variant) const {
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

private:
    std::array<int8_t, COLUMNS> mColumn{};
    std::array<int8_t, COLUMNS> mTarget{};
    std::array<CardId, COLUMNS> mBare{};
    std::array<CardId, COLUMNS> mBase{};
    std::array<bool, COLUMNS> mSingle{};
};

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

struct Frame {
    Position position;
    std::array<std::array<CardId, 2>, COLUMNS> twins;
    int twinCount = 0;
    size_t movesBegin = 0;  // this frame's moves in the shared move list
    size_t next = 0;        // the next of them to try
    size_t madeBegin = 0;   // the moves that led here from the frame below, safe ones included
    Waits waits;            // the search of every line's cards brought down that wait for their use
};

class Search {
public:
    // A non-zero _reorder tries the moves in the order ShuffleMoves gives them for that seed. A search
    // given the table of an earlier one passes over what that one met, and takes out of it again, when it
    // stops short, the positions it had not finished. A loss proven so is still a proof: every position
    // the earlier one finished had each of its moves lead to a position then in the table, and of those,
    // the ones taken out again lay on its stack, on a line of unfinished positions from the start, which
    // the later search, starting there again, walks once more (or leaves at a deadlocked position, beyond
    // which nothing wins). So when the later search runs dry, every move of every position in the table
    // leads into the table, and none of them is won.
    Search(const Position& _start, int _drawCount, bool _eager, const SolveLimits& _limits,
           uint64_t _reorder = 0, SeenTable* _earlier = nullptr)
        : mStart(_start),
          mDrawCount(_drawCount),
          mEager(_eager),
          mReorder(_reorder),
          mLimits(_limits),
          mOwnSeen(_earlier != nullptr ? std::nullopt
                                       : std::optional<SeenTable>(std::in_place, SeenBytes(_limits))),
          mSeen(_earlier != nullptr ? *_earlier : *mOwnSeen),
          mBegin(std::chrono::steady_clock::now()) {}

    // Whether the search stopped because the table of seen positions could take no more.
    bool TableFull() const { return mTableFull; }

    static size_t SeenBytes(const SolveLimits& _limits) {
        return _limits.maxBytes - std::min(_limits.maxBytes, _limits.maxBytes / 8);
    }

    SolveReport Run() {
        SolveReport report;
        report.result = Explore(report);
        if (report.result == eSOLVE_RESULT::undecided) {
            for (const Frame& frame : mFrames) mSeen.Erase(KeyOf(frame.position, frame.waits));
        }
        report.positions = static_cast<int64_t>(mSeen.Size());
        report.seconds = Elapsed();
        report.peakBytes = std::max(mPeakBytes, mSeen.PeakBytes() + StackBytes());
        return report;
    }

private:
    double Elapsed() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - mBegin).count();
    }

    size_t StackBytes() const {
        return mFrames.capacity() * sizeof(Frame) + mMoves.capacity() * sizeof(RankedMove) +
               mMade.capacity() * sizeof(Move);
    }

    bool OverBudget(int64_t _nodes) {
        if (mLimits.maxNodes > 0 && _nodes >= mLimits.maxNodes) return true;
        if (_nodes % NODES_PER_CLOCK_CHECK != 0) return false;
        mPeakBytes = std::max(mPeakBytes, mSeen.PeakBytes() + StackBytes());
        return StackBytes() > mLimits.maxBytes / 8 ||
               (mLimits.maxSeconds > 0 && Elapsed() > mLimits.maxSeconds);
    }

    // The moves of the position and of each of its variants, where some runs lie on their other twin;
    // all of them are one position, since twin moves lead back and forth between them.
    PositionKey KeyOf(const Position& _position, const Waits& _waits) const {
        return WithWaits(_position.Key(mDrawCount), _waits);
    }

    // In the search of every line while no card waits, the cards sent home at once, and what they let
    // Settle do.
    void SendHome(Position& _position, const Waits& _waits) {
        while (!mEager && !_waits.Any() && SendHomeAtOnce(_position, mMade))
            Settle(_position, mDrawCount, mEager, mMade);
    }

    void Push(const Position& _position, size_t _madeBegin, const Waits& _waits = {}) {
        Frame frame{_position, {}, 0, mMoves.size(), mMoves.size(), _madeBegin, _waits};
        frame.twinCount = _position.TwinMoves(frame.twins);
        const int variants = 1 << frame.twinCount;
        std::array<int8_t, COLUMNS> bare{};
        Shared shared;
        shared.drawCount = mDrawCount;
        shared.eager = mEager;
        _position.Reachable(mDrawCount, shared.reachable);
        shared.kingWaits = mEager ? KingWaits(_position) : KingReady(_position, shared.reachable);
        shared.usable = mEager ? 0 : UsableCards(_position, shared.reachable);
        shared.ready = mEager ? 0 : ReadyCards(_position);
        // While one card waits, a variant whose twin moves put a run onto it may make any move.
        const int waitColumn = _waits.Any() && !_waits.unknown ? WaitingColumn(_position, _waits) : -1;
        Shared waiting = shared;
        if (waitColumn != -1) {
            waiting.onto = waitColumn >= 0 ? 1u << waitColumn : 0u;
            waiting.homeMoves = false;
        }
        GenerateMoves(_position, waiting, 0, bare, mMoves);
        const VariantFilter filter(_position, shared, frame.twins, frame.twinCount);
        for (int v = 1; v < variants; ++v) {
            // One move uses at most two laid-bare cards: the one it moves and the one it lands on.
            const unsigned beyondFirst = static_cast<unsigned>(v & (v - 1));
            if ((beyondFirst & (beyondFirst - 1)) != 0 || !filter.MayHaveMoves(v)) continue;
            Position variant = _position;
            mScratch.clear();
            ApplyVariant(variant, frame.twins, static_cast<uint8_t>(v), mScratch, bare);
            const size_t added = mMoves.size();
            const bool ontoWaiting = std::any_of(mScratch.begin(), mScratch.end(), [&](const Move& _m) {
                return waitColumn >= 0 && _m.to == waitColumn;
            });
            GenerateMoves(variant, ontoWaiting ? shared : waiting, static_cast<uint8_t>(v), bare, mMoves);
            for (size_t m = added; m < mMoves.size(); ++m)
                std::copy(mScratch.begin(), mScratch.end(), mMoves[m].twin.begin());
        }
        if (_waits.Any()) {
            const auto waits = [&](const RankedMove& _m) {
                const auto twins = std::span(_m.twin).first(std::popcount(unsigned{_m.variant}));
                return !MayMoveWhile(_waits, _position, _m.move, twins);
            };
            mMoves.erase(std::remove_if(mMoves.begin() + static_cast<std::ptrdiff_t>(frame.movesBegin),
                                        mMoves.end(), waits),
                         mMoves.end());
        }
        if (mReorder != 0) ShuffleMoves(mMoves, frame.movesBegin, mReorder);
        // A position has few moves: sorted in place, keeping the order they were made in among equals.
        const auto before = [](const RankedMove& _a, const RankedMove& _b) {
            if (_a.order != _b.order) return _a.order < _b.order;
            if (_a.weight != _b.weight) return _a.weight > _b.weight;
            return _a.tie < _b.tie;
        };
        for (size_t m = frame.movesBegin + 1; m < mMoves.size(); ++m) {
            const RankedMove moving = mMoves[m];
            size_t to = m;
            for (; to > frame.movesBegin && before(moving, mMoves[to - 1]); --to) mMoves[to] = mMoves[to - 1];
            mMoves[to] = moving;
        }
        mFrames.push_back(frame);
    }

    eSOLVE_RESULT Explore(SolveReport& _report) {
        Position root = mStart;
        Settle(root, mDrawCount, mEager, mMade);
        SendHome(root, {});
        if (IsClearlyWon(root)) return Won(root, _report);
        mSeen.Insert(root.Key(mDrawCount));
        Push(root, 0);
        while (!mFrames.empty()) {
            Frame& frame = mFrames.back();
            if (frame.next == mMoves.size()) {
                mMoves.resize(frame.movesBegin);
                mMade.resize(frame.madeBegin);
                mFrames.pop_back();
                continue;
            }
            const RankedMove ranked = mMoves[frame.next++];
            Position child = frame.position;
            const size_t madeBegin = mMade.size();
            for (unsigned bits = ranked.variant, k = 0; bits != 0; bits &= bits - 1, ++k) {
                child.Apply(ranked.twin[k]);
                mMade.push_back(ranked.twin[k]);
            }
            child.Apply(ranked.move);
            mMade.push_back(ranked.move);
            Settle(child, mDrawCount, mEager, mMade);
            const Waits waits = mEager ? Waits{} : WaitsAfter(frame.waits, frame.position, ranked.move, child);
            SendHome(child, waits);
            ++_report.nodes;
            if (IsClearlyWon(child)) return Won(child, _report);
            if (OverBudget(_report.nodes)) return eSOLVE_RESULT::undecided;
            const auto added = mSeen.Insert(KeyOf(child, waits));
            if (added == SeenTable::eINSERT::present) {
                mMade.resize(madeBegin);
                continue;
            }
            if (added == SeenTable::eINSERT::full) {
                mTableFull = true;
                return eSOLVE_RESULT::undecided;
            }
            // No line from a deadlocked position wins: both searches pass it over, the narrow one so that on
            // a lost deal it runs dry sooner and leaves more of the budget to the search of every line.
            if (MayDeadlock(frame.position, child) && IsDeadlocked(child, mDrawCount)) {
                mMade.resize(madeBegin);
                continue;
            }
            Push(child, madeBegin, waits);
        }
        // Every position reachable from the start was reached, and none was won.
        return eSOLVE_RESULT::lost;
    }

    eSOLVE_RESULT Won(const Position& _end, SolveReport& _report) {
        Position replay = mStart;
        for (const Move& move : mMade) {
            replay.AppendActions(move, mDrawCount, _report.line);
            replay.Apply(move);
        }
        AppendFinish(_end, _report.line);
        return eSOLVE_RESULT::won;
    }

    const Position mStart;
    const int mDrawCount;
    const bool mEager;
    const uint64_t mReorder;
    const SolveLimits mLimits;
    std::optional<SeenTable> mOwnSeen;
    SeenTable& mSeen;
    std::vector<Frame> mFrames;
    std::vector<RankedMove> mMoves;
    std::vector<Move> mMade;
    std::vector<Move> mScratch;
    size_t mPeakBytes = 0;
    bool mTableFull = false;
    const std::chrono::steady_clock::time_point mBegin;
};

// The share of the node and time budgets; at least one node.
SolveLimits PartOf(const SolveLimits& _limits, double _share) {
    SolveLimits part = _limits;
    if (_limits.maxNodes > 0)
        part.maxNodes = std::max<int64_t>(1, std::llround(static_cast<double>(_limits.maxNodes) * _share));
    part.maxSeconds = _limits.maxSeconds * _share;
    return part;
}

// The narrow search in the usual order first, and while it neither wins nor runs dry, restarts in other
// orders, each with a slice of the budget. They share one table of seen positions, so each passes over
// what the runs before it finished and spends its slice on positions not met yet; when one runs dry,
// little is left for another order, and the restarts stop. Any answer but won says nothing.
SolveReport SearchForWin(const Position& _start, int _drawCount, const SolveLimits& _limits) {
    const auto part = [&](double _share) { return PartOf(_limits, _share); };
    SeenTable seen(Search::SeenBytes(_limits));
    // A full table would refuse a restart's new positions at once.
    bool full = false;
    const auto run = [&](const SolveLimits& _part, uint64_t _seed) {
        Search search(_start, _drawCount, true, _part, _seed, &seen);
        const SolveReport report = search.Run();
        full = search.TableFull();
        return report;
    };
    SolveReport total = run(part(NARROW_FIRST_SHARE), 0);
    for (uint64_t seed = 1; total.result == eSOLVE_RESULT::undecided && !full; ++seed) {
        const bool nodesLeft = _limits.maxNodes == 0 || total.nodes < _limits.maxNodes;
        const bool timeLeft = _limits.maxSeconds == 0 || total.seconds < _limits.maxSeconds;
        if (!nodesLeft || !timeLeft) break;
        SolveLimits restart = part(NARROW_RESTART_SHARE);
        if (_limits.maxNodes > 0)
            restart.maxNodes = std::min(restart.maxNodes, _limits.maxNodes - total.nodes);
        if (_limits.maxSeconds > 0)
            restart.maxSeconds =
                std::max(MIN_SECONDS, std::min(restart.maxSeconds, _limits.maxSeconds - total.seconds));
        SolveReport report = run(restart, seed);
        report.nodes += total.nodes;
        report.seconds += total.seconds;
        report.peakBytes = std::max(report.peakBytes, total.peakBytes);
        total = report;
    }
    return total;
}

}  // namespace

SolveReport Solve(const SolverTable& _table, int _drawCount, const SolveLimits& _limits) {
    if (_drawCount != 1 && _drawCount != 3) throw std::invalid_argument("the table draws one or three cards");
    const Position start = FromTable(_table);
    // A card that can never move loses the deal however large its search would be.
    if (IsDeadlocked(start, _drawCount)) {
        SolveReport lost;
        lost.result = eSOLVE_RESULT::lost;
        return lost;
    }
    // A short search of every line first, then a narrow search that takes every card home at once and
    // never brings one back (most winnable deals are won that way in a small share of the budget), then
    // the search of every line again, which alone can prove a loss, passing over what its first part
    // finished.
    const double share = std::clamp(_limits.narrowShare, 0.0, 1.0);
    SeenTable seen(Search::SeenBytes(_limits));
    SolveReport total;
    bool tableFull = false;
    const auto searchEveryLine = [&](const SolveLimits& _part) {
        Search search(start, _drawCount, false, _part, 0, &seen);
        const SolveReport report = search.Run();
        tableFull = search.TableFull();
        return report;
    };
    const auto add = [&](const SolveReport& _report, bool _narrow, size_t _otherBytes) {
        const SolveReport before = total;
        total = _report;
        total.nodes += before.nodes;
        total.narrowNodes = before.narrowNodes + (_narrow ? _report.nodes : 0);
        total.seconds += before.seconds;
        total.peakBytes = std::max(before.peakBytes, _report.peakBytes + _otherBytes);
    };
    if (share > 0.0) {
        SolveLimits first = PartOf(_limits, FULL_FIRST_SHARE);
        if (first.maxNodes == 0 && first.maxSeconds == 0.0) first.maxNodes = UNBOUNDED_FULL_FIRST_NODES;
        add(searchEveryLine(first), false, 0);
        if (total.result != eSOLVE_RESULT::undecided || tableFull) return total;
        SolveLimits narrow = PartOf(_limits, share);
        if (narrow.maxNodes == 0 && narrow.maxSeconds == 0.0) narrow.maxNodes = UNBOUNDED_NARROW_NODES;
        // Both tables are held at once.
        narrow.maxBytes = _limits.maxBytes - std::min(_limits.maxBytes, seen.PeakBytes());
        add(SearchForWin(start, _drawCount, narrow), true, seen.PeakBytes());
        if (total.result == eSOLVE_RESULT::won) return total;
    }
    SolveLimits rest = _limits;
    if (rest.maxNodes > 0) rest.maxNodes = std::max<int64_t>(1, rest.maxNodes - total.nodes);
    if (rest.maxSeconds > 0) rest.maxSeconds = std::max(rest.maxSeconds - total.seconds, MIN_SECONDS);
    add(searchEveryLine(rest), false, 0);
    return total;
}

SolverTable AsDealt(SolverTable _table) {
    for (auto& column : _table.tableau) {
        for (size_t i = 0; i < column.size(); ++i)
            column[i] = i + 1 == column.size() ? CardCode::Opened(column[i]) : CardCode::Closed(column[i]);
    }
    return _table;
}

SolverTable ShuffledDeal(const std::function<int(int)>& _below) {
    std::vector<int> deck;
    for (int suit = 1; suit <= SUIT_CNT; ++suit) {
        for (int n = 1; n <= CARDS_PER_SUIT; ++n)
            deck.push_back(CardCode::Make(false, static_cast<eSUIT_TYPE>(suit), n));
    }
    for (int i = static_cast<int>(deck.size()) - 1; i > 0; --i) std::swap(deck[i], deck[_below(i + 1)]);
    SolverTable table;
    auto next = deck.begin();
    for (int c = 0; c < COLUMNS; ++c) {
        table.tableau[c].assign(next, next + c + 1);
        next += c + 1;
    }
    table.stock.assign(next, deck.end());
    return AsDealt(table);
}
