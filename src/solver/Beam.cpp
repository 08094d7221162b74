// The beam search for a win: every legal move of every kept position, the children scored, the best kept.
#include "solver/Beam.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include "solver/Deadlock.h"
#include "solver/Moves.h"
#include "solver/Position.h"
#include "solver/SeenTable.h"

using namespace solver;

namespace {

constexpr int64_t NODES_PER_CLOCK_CHECK = 1024;
constexpr size_t SEEN_BYTES = size_t{1} << 29;
// A face-down card is worth more than a card home: turning them is what wins a deal, and cards go home
// of themselves once every card is face up.
constexpr int HOME_WEIGHT = 4;
constexpr int FACE_DOWN_WEIGHT = 10;
constexpr int EMPTY_COLUMN_WEIGHT = 3;

struct Step {
    int32_t parent;
    Move move;
};

struct Candidate {
    int score;
    uint32_t tie;
    int32_t parent;
    Move move;
    PositionKey key;
    Position position;
};

bool Takes(const Position& _p, int _column, CardId _card) {
    if (_p.length[_column] == 0) return RankOf(_card) == RANKS;
    const CardId top = _p.Top(_column);
    return RankOf(top) == RankOf(_card) + 1 && IsRed(SuitOf(top)) != IsRed(SuitOf(_card));
}

// Every legal move but a King's from one empty column to another, or to a second empty column.
void LegalMoves(const Position& _p, int _drawCount, std::vector<Move>& _out) {
    _out.clear();
    const auto u8 = [](int _v) { return static_cast<uint8_t>(_v); };
    int firstEmpty = -1;
    for (int d = COLUMNS - 1; d >= 0; --d) {
        if (_p.length[d] == 0) firstEmpty = d;
    }
    const auto target = [&](int _d, CardId _card) {
        return _p.length[_d] > 0 ? Takes(_p, _d, _card) : _d == firstEmpty && RankOf(_card) == RANKS;
    };
    for (int c = 0; c < COLUMNS; ++c) {
        if (_p.length[c] == 0) continue;
        if (_p.GoesHome(_p.Top(c))) _out.push_back({eMOVE::column_to_foundation, u8(c), 0, 0});
        for (int k = _p.faceDown[c]; k < _p.length[c]; ++k) {
            const CardId card = _p.column[c][k];
            for (int d = 0; d < COLUMNS; ++d) {
                if (d == c || (k == 0 && _p.length[d] == 0) || !target(d, card)) continue;
                _out.push_back({eMOVE::column_to_column, u8(c), u8(k), u8(d)});
            }
        }
    }
    std::array<bool, CARDS> reachable;
    _p.Reachable(_drawCount, reachable);
    for (int i = 0; i < _p.sequenceLength; ++i) {
        if (!reachable[i]) continue;
        const CardId card = _p.sequence[i];
        if (_p.GoesHome(card)) _out.push_back({eMOVE::talon_to_foundation, u8(i), 0, 0});
        for (int d = 0; d < COLUMNS; ++d) {
            if (target(d, card)) _out.push_back({eMOVE::talon_to_column, u8(i), 0, u8(d)});
        }
    }
    for (int s = 0; s < SUITS; ++s) {
        if (_p.home[s] == 0) continue;
        const CardId card = static_cast<CardId>(s * RANKS + _p.home[s] - 1);
        for (int d = 0; d < COLUMNS; ++d) {
            if (target(d, card)) _out.push_back({eMOVE::foundation_to_column, u8(s), 0, u8(d)});
        }
    }
}

int Score(const Position& _p) {
    int score = 0;
    for (const uint8_t n : _p.home) score += HOME_WEIGHT * n;
    for (int c = 0; c < COLUMNS; ++c)
        score += _p.length[c] == 0 ? EMPTY_COLUMN_WEIGHT : -FACE_DOWN_WEIGHT * _p.faceDown[c];
    return score;
}

uint32_t Draw(uint64_t _seed, uint64_t _count) {
    uint64_t z = _seed * 0x9e3779b97f4a7c15u + _count * 0xbf58476d1ce4e5b9u;
    z ^= z >> 31;
    z *= 0x94d049bb133111ebu;
    z ^= z >> 29;
    return static_cast<uint32_t>(z);
}

class Beam {
public:
    Beam(const SolverTable& _table, int _drawCount, const BeamLimits& _limits)
        : mStart(FromTable(_table)),
          mDrawCount(_drawCount),
          mLimits(_limits),
          mSeen(SEEN_BYTES),
          mBegin(std::chrono::steady_clock::now()) {}

    SolveReport Run() {
        SolveReport report;
        report.result = Search(report);
        report.positions = static_cast<int64_t>(mSeen.Size());
        report.seconds = Elapsed();
        report.peakBytes = mPeakBytes + mSeen.PeakBytes();
        return report;
    }

private:
    double Elapsed() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - mBegin).count();
    }

    bool OverBudget(int64_t _nodes) const {
        if (mLimits.maxNodes > 0 && _nodes >= mLimits.maxNodes) return true;
        return _nodes % NODES_PER_CLOCK_CHECK == 0 && mLimits.maxSeconds > 0 &&
               Elapsed() > mLimits.maxSeconds;
    }

    eSOLVE_RESULT Search(SolveReport& _report) {
        Position root = mStart;
        std::vector<Move> settled;
        Settle(root, mDrawCount, false, settled);
        if (root.Won() || (root.sequenceLength == 0 && root.NoneFaceDown()))
            return Won(root, -1, {}, _report);
        if (IsDeadlocked(root, mDrawCount)) return eSOLVE_RESULT::undecided;
        mSeen.Insert(root.Key(mDrawCount));
        std::vector<Candidate> beam{{Score(root), 0, -1, {}, {}, root}};
        std::vector<Candidate> next;
        std::vector<Move> moves;
        const size_t width = static_cast<size_t>(std::max(1, mLimits.width));
        while (!beam.empty()) {
            next.clear();
            for (const Candidate& kept : beam) {
                LegalMoves(kept.position, mDrawCount, moves);
                for (const Move& move : moves) {
                    Candidate child{0, 0, kept.parent, move, {}, kept.position};
                    child.position.Apply(move);
                    settled.clear();
                    Settle(child.position, mDrawCount, false, settled);
                    ++_report.nodes;
                    if (child.position.sequenceLength == 0 && child.position.NoneFaceDown())
                        return Won(child.position, kept.parent, move, _report);
                    if (OverBudget(_report.nodes)) return eSOLVE_RESULT::undecided;
                    child.key = child.position.Key(mDrawCount);
                    const auto added = mSeen.Insert(child.key);
                    if (added == SeenTable::eINSERT::full) return eSOLVE_RESULT::undecided;
                    if (added == SeenTable::eINSERT::present || IsDeadlocked(child.position, mDrawCount))
                        continue;
                    child.score = Score(child.position);
                    child.tie =
                        mLimits.seed == 0 ? 0 : Draw(mLimits.seed, static_cast<uint64_t>(_report.nodes));
                    next.push_back(child);
                }
            }
            if (next.size() > width) {
                const auto better = [](const Candidate& _a, const Candidate& _b) {
                    return _a.score != _b.score ? _a.score > _b.score : _a.tie < _b.tie;
                };
                std::nth_element(next.begin(), next.begin() + static_cast<std::ptrdiff_t>(width), next.end(),
                                 better);
                // A position left out may be met again later, on a line that keeps it.
                for (size_t i = width; i < next.size(); ++i) mSeen.Erase(next[i].key);
                next.resize(width);
            }
            mPeakBytes = std::max(mPeakBytes, (next.capacity() + beam.capacity()) * sizeof(Candidate) +
                                                  mSteps.capacity() * sizeof(Step));
            for (Candidate& child : next) {
                mSteps.push_back({child.parent, child.move});
                child.parent = static_cast<int32_t>(mSteps.size() - 1);
            }
            beam.swap(next);
        }
        return eSOLVE_RESULT::undecided;
    }

    // The line from the start: the kept moves back to the root, each followed by what Settle makes.
    eSOLVE_RESULT Won(const Position& _end, int32_t _parent, std::optional<Move> _last,
                      SolveReport& _report) {
        std::vector<Move> chosen;
        if (_last) chosen.push_back(*_last);
        for (int32_t s = _parent; s >= 0; s = mSteps[s].parent) chosen.push_back(mSteps[s].move);
        std::reverse(chosen.begin(), chosen.end());
        Position replay = mStart;
        std::vector<Move> made;
        Settle(replay, mDrawCount, false, made);
        for (const Move& move : chosen) {
            replay.Apply(move);
            made.push_back(move);
            Settle(replay, mDrawCount, false, made);
        }
        Position line = mStart;
        for (const Move& move : made) {
            line.AppendActions(move, mDrawCount, _report.line);
            line.Apply(move);
        }
        // With every card face up and none in the stock, each column is one run topped by its lowest card.
        for (Position finish = _end; !finish.Won();) {
            for (int c = 0; c < COLUMNS; ++c) {
                if (finish.length[c] > 0 && finish.GoesHome(finish.Top(c))) {
                    const Move home{eMOVE::column_to_foundation, static_cast<uint8_t>(c), 0, 0};
                    finish.AppendActions(home, 1, _report.line);
                    finish.Apply(home);
                }
            }
        }
        return eSOLVE_RESULT::won;
    }

    const Position mStart;
    const int mDrawCount;
    const BeamLimits mLimits;
    SeenTable mSeen;
    std::vector<Step> mSteps;
    size_t mPeakBytes = 0;
    const std::chrono::steady_clock::time_point mBegin;
};

}  // namespace

SolveReport FindWinByBeam(const SolverTable& _table, int _drawCount, const BeamLimits& _limits) {
    return Beam(_table, _drawCount, _limits).Run();
}
