// The solver's position: reading a table, the talon's reach, moves, their actions and the exact key.
#include "solver/Position.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <stdexcept>

#include "model/Card.h"
#include "solver/Solver.h"

namespace solver {

namespace {

constexpr int KEY_BITS = 64 * 3;
constexpr int CARD_BITS = 6;
constexpr uint64_t EMPTY_RUN = (uint64_t{1} << CARD_BITS) - 1;
constexpr int COUNT_BITS = 4;
constexpr int POINTER_BITS = 6;
// The key opens with one bit that is always set, then the foundations, then the talon's top.
constexpr int POINTER_SHIFT = 1 + SUITS * COUNT_BITS;
constexpr uint64_t POINTER_MASK = ((uint64_t{1} << POINTER_BITS) - 1) << POINTER_SHIFT;

CardId IdOf(int _code) {
    return static_cast<CardId>((static_cast<int>(CardCode::Suit(_code)) - 1) * RANKS +
                               CardCode::Number(_code) - 1);
}

// The second of a run may follow the first: one lower and of the other colour.
bool Follows(CardId _lower, CardId _upper) {
    return RankOf(_lower) + 1 == RankOf(_upper) && IsRed(SuitOf(_lower)) != IsRed(SuitOf(_upper));
}

// Fills the key a word at a time from a register rather than a bit at a time in memory.
class KeyWriter {
public:
    // _value must fit in _bits, fewer than 64.
    void Put(uint64_t _value, int _bits) {
        mWord |= _value << mFill;
        mFill += _bits;
        if (mFill >= 64) {
            mKey[mNext++] = mWord;
            mFill -= 64;
            // The bits of _value that did not fit; none when it ended the word exactly.
            mWord = mFill == 0 ? 0 : _value >> (_bits - mFill);
        }
    }
    PositionKey Done() {
        if (mFill > 0) mKey[mNext] = mWord;
        return mKey;
    }

private:
    PositionKey mKey{};
    uint64_t mWord = 0;
    int mFill = 0;
    int mNext = 0;
};

// Bit i set when card i of the eight in _cards (one a byte, each below 52) is a heart or a club: ids from
// 26 up. Adding 102 lifts exactly those past 127 with no carry into the next byte; the multiplication
// gathers the eight top bits into the top byte.
uint64_t LaterSuitBits(uint64_t _cards) {
    constexpr uint64_t LIFT = 0x6666666666666666ull;
    constexpr uint64_t TOP_BITS = 0x8080808080808080ull;
    constexpr uint64_t GATHER = 0x0102040810204080ull;
    return (((_cards + LIFT) & TOP_BITS) >> 7) * GATHER >> 56;
}

// Length, first card and, for each card above it, which of the two suits of its colour it has.
void PutRun(KeyWriter& _writer, const Position& _position, int _column) {
    const int first = _position.faceDown[_column];
    const int count = _position.length[_column] - first;
    if (count == 0) {
        _writer.Put(EMPTY_RUN, CARD_BITS);
        return;
    }
    uint64_t head = _position.column[_column][first] | static_cast<uint64_t>(count - 1) << CARD_BITS;
    // The sixteen bytes from the card above the first lie within the position (columns are followed by
    // its other fields); those beyond the run are masked off.
    static_assert(offsetof(Position, column) + COLUMNS * COLUMN_CAPACITY + 1 + RANKS + 2 <= sizeof(Position));
    const auto* bytes = reinterpret_cast<const unsigned char*>(&_position) + offsetof(Position, column) +
                        _column * COLUMN_CAPACITY + first + 1;
    uint64_t low = 0;
    uint64_t high = 0;
    std::memcpy(&low, bytes, sizeof low);
    std::memcpy(&high, bytes + sizeof low, sizeof high);
    const uint64_t suits =
        (LaterSuitBits(low) | LaterSuitBits(high) << 8) & ((uint64_t{1} << (count - 1)) - 1);
    _writer.Put(head | suits << (CARD_BITS + COUNT_BITS), CARD_BITS + COUNT_BITS + count - 1);
}

// Copies a run in two overlapping pieces, without a call: runs are short.
void CopyRun(const CardId* _from, int _count, CardId* _to) {
    const auto piece = [&](auto _word) {
        const int size = static_cast<int>(sizeof _word);
        std::memcpy(&_word, _from, sizeof _word);
        decltype(_word) last;
        std::memcpy(&last, _from + _count - size, sizeof last);
        std::memcpy(_to, &_word, sizeof _word);
        std::memcpy(_to + _count - size, &last, sizeof last);
    };
    constexpr int MOST = 16;
    if (_count > MOST) {
        std::copy_n(_from, _count, _to);
    } else if (_count >= 8) {
        piece(uint64_t{});
    } else if (_count >= 4) {
        piece(uint32_t{});
    } else if (_count >= 2) {
        piece(uint16_t{});
    } else if (_count == 1) {
        _to[0] = _from[0];
    }
}

}  // namespace

bool Position::NoneFaceDown() const {
    return std::all_of(faceDown.begin(), faceDown.end(), [](uint8_t _n) { return _n == 0; });
}

bool Position::Won() const {
    return std::all_of(home.begin(), home.end(), [](uint8_t _n) { return _n == RANKS; });
}

void Position::Reachable(int _drawCount, std::array<bool, CARDS>& _out) const {
    _out.fill(false);
    for (uint64_t m = ReachableIndices(_drawCount); m != 0; m &= m - 1) _out[std::countr_zero(m)] = true;
}

uint64_t Position::ReachableIndices(int _drawCount) const {
    const int total = sequenceLength;
    if (total == 0) return 0;
    if (_drawCount == 1) return (uint64_t{1} << total) - 1;
    uint64_t reach = 0;
    // Onwards from the talon as it lies, then from a turned talon; a short last draw takes what is left.
    for (int talon = drawn;; talon = std::min(talon + _drawCount, total)) {
        if (talon > 0) reach |= uint64_t{1} << (talon - 1);
        if (talon == total) break;
    }
    for (int talon = std::min(_drawCount, total);; talon = std::min(talon + _drawCount, total)) {
        reach |= uint64_t{1} << (talon - 1);
        if (talon == total) break;
    }
    return reach;
}

int Position::TapsTo(int _drawCount, int _index) const {
    const int total = sequenceLength;
    const int wanted = _index + 1;
    const auto draws = [&](int _from, int _to) { return (_to - _from + _drawCount - 1) / _drawCount; };
    if (wanted >= drawn && ((wanted - drawn) % _drawCount == 0 || wanted == total))
        return draws(drawn, wanted);
    return draws(drawn, total) + 1 + draws(0, wanted);
}

void Position::Apply(const Move& _move) {
    const auto take = [&](int _column, int _count) {
        topCards &= ~(uint64_t{1} << Top(_column));
        length[_column] = static_cast<uint8_t>(length[_column] - _count);
        if (length[_column] == faceDown[_column] && faceDown[_column] > 0) --faceDown[_column];
        if (length[_column] > 0) {
            topCard[_column] = column[_column][length[_column] - 1];
            covered &= ~(uint64_t{1} << Top(_column));
            topCards |= uint64_t{1} << Top(_column);
        }
    };
    const auto cover = [&](int _column) {
        if (length[_column] > 0) {
            covered |= uint64_t{1} << Top(_column);
            topCards &= ~(uint64_t{1} << Top(_column));
        }
    };
    const auto takeFromSequence = [&](int _index) {
        const CardId card = sequence[_index];
        std::copy(sequence.begin() + _index + 1, sequence.begin() + sequenceLength,
                  sequence.begin() + _index);
        --sequenceLength;
        drawn = static_cast<uint8_t>(_index);
        return card;
    };
    const auto put = [&](int _column, CardId _card) {
        cover(_column);
        column[_column][length[_column]++] = _card;
        topCard[_column] = _card;
        topCards |= uint64_t{1} << _card;
    };
    switch (_move.kind) {
        case eMOVE::column_to_foundation:
            ++home[SuitOf(Top(_move.from))];
            take(_move.from, 1);
            break;
        case eMOVE::talon_to_foundation:
            ++home[SuitOf(takeFromSequence(_move.from))];
            break;
        case eMOVE::column_to_column: {
            const int count = length[_move.from] - _move.index;
            cover(_move.to);
            CopyRun(column[_move.from].data() + _move.index, count,
                    column[_move.to].data() + length[_move.to]);
            length[_move.to] = static_cast<uint8_t>(length[_move.to] + count);
            take(_move.from, count);
            topCard[_move.to] = column[_move.to][length[_move.to] - 1];
            topCards |= uint64_t{1} << Top(_move.to);
            break;
        }
        case eMOVE::talon_to_column:
            put(_move.to, takeFromSequence(_move.from));
            break;
        case eMOVE::foundation_to_column:
            put(_move.to, static_cast<CardId>(_move.from * RANKS + home[_move.from] - 1));
            --home[_move.from];
            break;
        case eMOVE::max:
            break;
    }
}

void Position::AppendActions(const Move& _move, int _drawCount, std::vector<TableMove>& _out) const {
    const auto s8 = [](int _value) { return static_cast<int8_t>(_value); };
    switch (_move.kind) {
        case eMOVE::column_to_foundation:
            _out.push_back({eTABLE_MOVE::tableau_to_foundation, s8(_move.from), 0, 0});
            break;
        case eMOVE::talon_to_foundation:
        case eMOVE::talon_to_column: {
            _out.insert(_out.end(), TapsTo(_drawCount, _move.from), TableMove{});
            if (_move.kind == eMOVE::talon_to_foundation) {
                _out.push_back({eTABLE_MOVE::talon_to_foundation, 0, 0, 0});
            } else {
                _out.push_back({eTABLE_MOVE::talon_to_tableau, 0, 0, s8(_move.to)});
            }
            break;
        }
        case eMOVE::column_to_column:
            _out.push_back({eTABLE_MOVE::tableau_to_tableau, s8(_move.from), s8(_move.index), s8(_move.to)});
            break;
        case eMOVE::foundation_to_column:
            _out.push_back({eTABLE_MOVE::foundation_to_tableau, s8(_move.from + 1), 0, s8(_move.to)});
            break;
        case eMOVE::max:
            break;
    }
}

namespace {

// The twins of a set of cards, one bit each: spades trade with clubs, diamonds with hearts.
uint64_t TwinsOf(uint64_t _cards) {
    constexpr uint64_t ONE_SUIT = (uint64_t{1} << RANKS) - 1;
    const auto suit = [&](int _s) { return (_cards >> (_s * RANKS)) & ONE_SUIT; };
    return suit(3) | suit(2) << RANKS | suit(1) << (2 * RANKS) | suit(0) << (3 * RANKS);
}

}  // namespace

int Position::RunIndex(int _column, CardId _card) const {
    // A run falls one rank a card from its first card up.
    const int index = faceDown[_column] + RankOf(column[_column][faceDown[_column]]) - RankOf(_card);
    if (length[_column] == 0 || index < faceDown[_column] || index >= length[_column]) return -1;
    return column[_column][index] == _card ? index : -1;
}

bool Position::SettleTwins(std::vector<Move>& _made) {
    bool any = false;
    for (bool moved = true; moved;) {
        moved = false;
        // The twins of higher id than a column's top, one bit each: most positions have none covered. Those
        // are the twins of spades and diamonds, the clubs and hearts of the same numbers.
        const uint64_t tops = topCards;
        constexpr uint64_t ONE_SUIT = (uint64_t{1} << RANKS) - 1;
        const uint64_t wanted = (tops & ONE_SUIT) << (3 * RANKS) | (tops & ONE_SUIT << RANKS) << RANKS;
        if ((covered & wanted) == 0) break;
        for (int to = 0; to < COLUMNS && !moved; ++to) {
            if (length[to] == 0) continue;
            const CardId top = Top(to);
            const CardId below = TwinOf(top);
            if (below < top || ((covered >> below) & 1u) == 0) continue;
            for (int c = 0; c < COLUMNS && !moved; ++c) {
                const int i = RunIndex(c, below);
                if (i < 0 || i + 1 >= length[c]) continue;
                const Move move{eMOVE::column_to_column, static_cast<uint8_t>(c), static_cast<uint8_t>(i + 1),
                                static_cast<uint8_t>(to)};
                Apply(move);
                _made.push_back(move);
                moved = any = true;
            }
        }
    }
    return any;
}

int Position::TwinMoves(std::array<std::array<CardId, 2>, COLUMNS>& _out,
                        std::array<int8_t, COLUMNS>* _columns) const {
    // The covered cards whose twin tops a column: the card on each heads a twin move. Each column top is
    // the twin of at most one covered card, so there are at most seven.
    uint64_t under = covered & TwinsOf(topCards);
    if (under == 0) return 0;
    constexpr int INDEX_BITS = 5;
    std::array<int, COLUMNS> places{};
    int count = 0;
    for (; under != 0; under &= under - 1) {
        const auto card = static_cast<CardId>(std::countr_zero(under));
        for (int c = 0; c < COLUMNS; ++c) {
            const int i = RunIndex(c, card);
            if (i < 0) continue;
            // Kept in the order of the columns and up each one.
            int at = count++;
            for (; at > 0 && places[at - 1] > (c << INDEX_BITS | i); --at) places[at] = places[at - 1];
            places[at] = c << INDEX_BITS | i;
            break;
        }
    }
    for (int k = 0; k < count; ++k) {
        const auto& cards = column[places[k] >> INDEX_BITS];
        const int i = places[k] & ((1 << INDEX_BITS) - 1);
        _out[k] = {cards[i + 1], TwinOf(cards[i])};
        if (_columns != nullptr) (*_columns)[k] = static_cast<int8_t>(places[k] >> INDEX_BITS);
    }
    return count;
}

void Position::MoveOntoTwin(CardId _head, CardId _twin, std::vector<Move>& _made) {
    int to = 0;
    while (length[to] == 0 || Top(to) != _twin) ++to;
    for (int c = 0; c < COLUMNS; ++c) {
        const int i = RunIndex(c, _head);
        if (i < 0) continue;
        const Move move{eMOVE::column_to_column, static_cast<uint8_t>(c), static_cast<uint8_t>(i),
                        static_cast<uint8_t>(to)};
        Apply(move);
        _made.push_back(move);
        return;
    }
}

PositionKey Position::Key(int _drawCount) const {
    // Worst case 1 + 16 + 6 + 7 x (4 + 6 + 4) + 45 bits of suits (52 cards less one first card per
    // column) = 166, within the 192 of a key. The stock needs no bits: it is every card of the first
    // sequence that lies nowhere else, in its first order.
    static_assert(1 + SUITS * COUNT_BITS + POINTER_BITS + COLUMNS * (COUNT_BITS + CARD_BITS + COUNT_BITS) +
                      (CARDS - COLUMNS) <=
                  KEY_BITS);
    KeyWriter writer;
    writer.Put(1, 1);
    for (const uint8_t n : home) writer.Put(n, COUNT_BITS);
    // In draw one every card of the sequence stays within reach wherever the talon stands.
    // Three to a tap, the talon's top after a whole draw from a turned talon (or after the last draw) lies
    // on one cycle of taps with the turned talon itself, so each reaches the other by taps alone.
    const bool turned = _drawCount == 1 || drawn % _drawCount == 0 || drawn == sequenceLength;
    writer.Put(turned ? 0 : drawn, POINTER_BITS);
    // Columns without face-down cards are alike wherever they stand, so they are written in the order of
    // their first cards, the empty ones last; the first cards, all different, sort themselves as bits.
    uint64_t firstCards = 0;
    std::array<int8_t, CARDS> columnOf;
    int empty = 0;
    for (int c = 0; c < COLUMNS; ++c) {
        writer.Put(faceDown[c], COUNT_BITS);
        if (faceDown[c] > 0) {
            PutRun(writer, *this, c);
        } else if (length[c] == 0) {
            ++empty;
        } else {
            firstCards |= uint64_t{1} << column[c][0];
            columnOf[column[c][0]] = static_cast<int8_t>(c);
        }
    }
    for (; firstCards != 0; firstCards &= firstCards - 1)
        PutRun(writer, *this, columnOf[std::countr_zero(firstCards)]);
    for (; empty > 0; --empty) writer.Put(EMPTY_RUN, CARD_BITS);
    return writer.Done();
}

int KeyPointer(const PositionKey& _key) {
    return static_cast<int>((_key[0] & POINTER_MASK) >> POINTER_SHIFT);
}

PositionKey WithKeyPointer(PositionKey _key, int _drawn) {
    _key[0] = (_key[0] & ~POINTER_MASK) | static_cast<uint64_t>(_drawn) << POINTER_SHIFT;
    return _key;
}

Position FromTable(const SolverTable& _table) {
    Position position;
    std::array<bool, CARDS> seen{};
    const auto claim = [&](int _code, std::string_view _pile) {
        if (!CardCode::IsValid(_code))
            throw std::invalid_argument(fmt::format("{} holds the code {}", _pile, _code));
        const CardId card = IdOf(_code);
        if (seen[card]) throw std::invalid_argument(fmt::format("{} holds {} a second time", _pile, _code));
        seen[card] = true;
        return card;
    };
    for (const auto& pile : _table.foundation) {
        for (size_t i = 0; i < pile.size(); ++i) {
            const CardId card = claim(pile[i], "a foundation");
            if (RankOf(card) != static_cast<int>(i) + 1 || SuitOf(card) != SuitOf(IdOf(pile[0])))
                throw std::invalid_argument("a foundation is not one suit from its Ace up");
            position.home[SuitOf(card)] = static_cast<uint8_t>(i + 1);
        }
    }
    for (int c = 0; c < COLUMNS; ++c) {
        const auto& pile = _table.tableau[c];
        if (pile.size() > static_cast<size_t>(COLUMN_CAPACITY))
            throw std::invalid_argument(fmt::format("column {} holds too many cards", c));
        int faceDown = 0;
        while (faceDown + 1 < static_cast<int>(pile.size()) && !CardCode::IsOpen(pile[faceDown])) ++faceDown;
        if (faceDown > MAX_FACE_DOWN)
            throw std::invalid_argument(fmt::format("column {} holds too many face-down cards", c));
        for (size_t i = 0; i < pile.size(); ++i) {
            const CardId card = claim(pile[i], fmt::format("column {}", c));
            if (static_cast<int>(i) > faceDown && !Follows(card, position.column[c][i - 1]))
                throw std::invalid_argument(fmt::format("column {}: its face-up cards are not one run", c));
            position.column[c][i] = card;
        }
        position.length[c] = static_cast<uint8_t>(pile.size());
        position.faceDown[c] = static_cast<uint8_t>(faceDown);
        for (int i = faceDown; i + 1 < static_cast<int>(pile.size()); ++i)
            position.covered |= uint64_t{1} << position.column[c][i];
        if (!pile.empty()) {
            position.topCard[c] = position.column[c][pile.size() - 1];
            position.topCards |= uint64_t{1} << position.Top(c);
        }
    }
    for (const int code : _table.talon)
        position.sequence[position.sequenceLength++] = claim(code, "the talon");
    position.drawn = position.sequenceLength;
    for (auto it = _table.stock.rbegin(); it != _table.stock.rend(); ++it)
        position.sequence[position.sequenceLength++] = claim(*it, "the stock");
    if (std::count(seen.begin(), seen.end(), true) != CARDS)
        throw std::invalid_argument("the table does not hold all 52 cards");
    return position;
}

}  // namespace solver
