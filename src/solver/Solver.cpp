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

#include "model/Card.h"
#include "solver/Deadlock.h"
#include "solver/Dominance.h"
#include "solver/Moves.h"
#include "solver/Position.h"
#include "solver/Pruning.h"
#include "solver/SeenTable.h"
#include "solver/TwinRuns.h"
#include "solver/Waits.h"

using namespace solver;

namespace {

constexpr int64_t NODES_PER_CLOCK_CHECK = 1024;
// The search stack's vectors may double at any time, holding their old blocks meanwhile: a stack kept
// under a thirty-second of the budget stays under an eighth with that and a thousand nodes' growth.
constexpr size_t STACK_SHARE_DENOMINATOR = 32;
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

bool Stopped(const SolveLimits& _limits);

struct Frame {
    // Spelled out: clang 14 (the fuzz build) has no aggregate initialisation from parentheses.
    Frame(const Position& _position, size_t _movesBegin, size_t _madeBegin, const Waits& _waits)
        : position(_position),
          movesBegin(_movesBegin),
          next(_movesBegin),
          madeBegin(_madeBegin),
          waits(_waits) {}

    Position position;
    std::array<std::array<CardId, 2>, COLUMNS> twins{};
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

    // The search of every line puts the keys of the positions it takes out of the table when it stops short
    // into _unfinished, and never passes over one found there as below another (Dominance.cpp).
    void KeepWalking(std::vector<PositionKey>& _unfinished) { mUnfinished = &_unfinished; }

    // Whether the search stopped because the table of seen positions could take no more.
    bool TableFull() const { return mTableFull; }

    // The table gets seven eighths of the budget, the stack the rest.
    static size_t SeenBytes(const SolveLimits& _limits) { return _limits.maxBytes - _limits.maxBytes / 8; }

    SolveReport Run() {
        SolveReport report;
        report.result = Explore(report);
        if (report.result == eSOLVE_RESULT::undecided) {
            for (const Frame& frame : mFrames) {
                const PositionKey key = KeyOf(frame.position, frame.waits);
                mSeen.Erase(key);
                if (mUnfinished != nullptr) mUnfinished->push_back(key);
            }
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
        return StackBytes() > mLimits.maxBytes / STACK_SHARE_DENOMINATOR ||
               (mLimits.maxSeconds > 0 && Elapsed() > mLimits.maxSeconds) || Stopped(mLimits);
    }

    // The moves of the position and of each of its variants, where some runs lie on their other twin;
    // all of them are one position, since twin moves lead back and forth between them. So are positions
    // whose twin hosts carry each other's runs (TwinRuns.cpp).
    PositionKey KeyOf(const Position& _position, const Waits& _waits) const {
        return WithWaits(OrderedKey(_position, mDrawCount), _waits);
    }

    // In the search of every line while no card waits, the cards sent home at once, and what they let
    // Settle do.
    void SendHome(Position& _position, const Waits& _waits) {
        while (!mEager && !_waits.Any() && SendHomeAtOnce(_position, mMade))
            Settle(_position, mDrawCount, mEager, mMade);
    }

    void Push(const Position& _position, size_t _madeBegin, const Waits& _waits = {}) {
        // Made in place: a frame is large. No frame is added while this one is filled in.
        Frame& frame = mFrames.emplace_back(_position, mMoves.size(), _madeBegin, _waits);
        std::array<int8_t, COLUMNS> twinColumns{};
        frame.twinCount = _position.TwinMoves(frame.twins, &twinColumns);
        const int variants = 1 << frame.twinCount;
        std::array<int8_t, COLUMNS> bare{};
        Shared shared;
        shared.drawCount = mDrawCount;
        shared.eager = mEager;
        shared.reachableIndices = _position.ReachableIndices(mDrawCount);
        // The narrow search keeps to the rules on emptying a column and on putting a card from the stock onto
        // one as well. They leave out only moves that no win needs in the search of every line, which still
        // finds any win the narrow one misses for them; on a deal it will not win, the narrow search runs dry
        // sooner and leaves more of the budget to the search of every line.
        shared.kingWaits = KingReady(_position, shared.reachableIndices);
        UsableAndReadyCards(_position, shared.reachableIndices, shared.usable, shared.ready);
        if (mEager) shared.usable = 0;
        // While one card waits, a variant whose twin moves put a run onto it may make any move.
        const int waitColumn = _waits.Any() && !_waits.unknown ? WaitingColumn(_position, _waits) : -1;
        Shared waiting = shared;
        if (waitColumn != -1) {
            waiting.onto = waitColumn >= 0 ? 1u << waitColumn : 0u;
            waiting.homeMoves = false;
        }
        GenerateMoves(_position, waiting, 0, bare, mMoves);
        const VariantFilter filter(_position, shared, frame.twins, twinColumns, frame.twinCount);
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
    }

    // Three to a tap, whether the search of every line may pass over a position just added to the table.
    bool PassOver(const PositionKey& _key, const Position& _position) const {
        if (mEager || mDrawCount == 1 || !TalonDominated(_key, _position.sequenceLength, mSeen)) return false;
        return mUnfinished == nullptr ||
               std::find(mUnfinished->begin(), mUnfinished->end(), _key) == mUnfinished->end();
    }

    eSOLVE_RESULT Explore(SolveReport& _report) {
        Position root = mStart;
        Settle(root, mDrawCount, mEager, mMade);
        SendHome(root, {});
        if (IsClearlyWon(root)) return Won(root, _report);
        mSeen.Insert(KeyOf(root, {}));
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
            const Waits waits =
                mEager ? Waits{} : WaitsAfter(frame.waits, frame.position, ranked.move, child);
            SendHome(child, waits);
            ++_report.nodes;
            if (IsClearlyWon(child)) return Won(child, _report);
            if (OverBudget(_report.nodes)) return eSOLVE_RESULT::undecided;
            const PositionKey key = KeyOf(child, waits);
            const auto added = mSeen.Insert(key);
            if (added == SeenTable::eINSERT::present) {
                mMade.resize(madeBegin);
                continue;
            }
            if (added == SeenTable::eINSERT::full) {
                mTableFull = true;
                return eSOLVE_RESULT::undecided;
            }
            if (PassOver(key, child)) {
                mSeen.Erase(key);
                mMade.resize(madeBegin);
                continue;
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
    std::vector<PositionKey>* mUnfinished = nullptr;
    const std::chrono::steady_clock::time_point mBegin;
};

bool Stopped(const SolveLimits& _limits) {
    return _limits.stop != nullptr && _limits.stop->load(std::memory_order_relaxed);
}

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
    for (uint64_t seed = 1; total.result == eSOLVE_RESULT::undecided && !full && !Stopped(_limits); ++seed) {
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
    std::vector<PositionKey> unfinished;
    const auto searchEveryLine = [&](const SolveLimits& _part) {
        Search search(start, _drawCount, false, _part, 0, &seen);
        search.KeepWalking(unfinished);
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
        if (total.result != eSOLVE_RESULT::undecided || tableFull || Stopped(_limits)) return total;
        SolveLimits narrow = PartOf(_limits, share);
        if (narrow.maxNodes == 0 && narrow.maxSeconds == 0.0) narrow.maxNodes = UNBOUNDED_NARROW_NODES;
        // Both tables are held at once.
        narrow.maxBytes = _limits.maxBytes - std::min(_limits.maxBytes, seen.Bytes());
        add(SearchForWin(start, _drawCount, narrow), true, seen.Bytes());
        if (total.result == eSOLVE_RESULT::won || Stopped(_limits)) return total;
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
