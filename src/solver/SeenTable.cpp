// Open addressing with linear probing; the table doubles while it stays within its byte budget.
#include "solver/SeenTable.h"

#include <algorithm>

namespace {

// Seven in ten slots filled before the table doubles.
constexpr size_t LOAD_NUMERATOR = 7;
constexpr size_t LOAD_DENOMINATOR = 10;

uint64_t Mix(uint64_t _x) {
    _x ^= _x >> 30;
    _x *= 0xbf58476d1ce4e5b9ull;
    _x ^= _x >> 27;
    _x *= 0x94d049bb133111ebull;
    _x ^= _x >> 31;
    return _x;
}

bool IsEmpty(const PositionKey& _slot) {
    return (_slot[0] | _slot[1] | _slot[2]) == 0;
}

bool Same(const PositionKey& _a, const PositionKey& _b) {
    return ((_a[0] ^ _b[0]) | (_a[1] ^ _b[1]) | (_a[2] ^ _b[2])) == 0;
}

}  // namespace

SeenTable::SeenTable(size_t _maxBytes) : mRecent(RECENT_SLOTS, PositionKey{}), mMaxBytes(_maxBytes) {
    mSlots.assign(FIRST_CAPACITY, PositionKey{});
    mPeakBytes = Bytes();
}

size_t SeenTable::Hash(const PositionKey& _key) {
    return static_cast<size_t>(Mix(_key[0] + 0x9e3779b97f4a7c15ull * (_key[1] ^ Mix(_key[2]))));
}

SeenTable::eINSERT SeenTable::Insert(const PositionKey& _key) {
    const size_t hash = Hash(_key);
    // The slot is fetched from memory while the recent keys are asked.
    __builtin_prefetch(&mSlots[hash & (mSlots.size() - 1)]);
    PositionKey& recent = mRecent[hash >> (64 - RECENT_BITS)];
    if (Same(recent, _key)) return eINSERT::present;
    const eINSERT result = InsertSlot(_key, hash);
    if (result != eINSERT::full) recent = _key;
    return result;
}

SeenTable::eINSERT SeenTable::InsertSlot(const PositionKey& _key, size_t _hash) {
    if ((mSize + 1) * LOAD_DENOMINATOR > mSlots.size() * LOAD_NUMERATOR && !Grow()) {
        // Full: the key may still be present, and that answer stays exact.
        const size_t mask = mSlots.size() - 1;
        for (size_t i = _hash & mask; !IsEmpty(mSlots[i]); i = (i + 1) & mask) {
            if (Same(mSlots[i], _key)) return eINSERT::present;
        }
        return eINSERT::full;
    }
    const size_t mask = mSlots.size() - 1;
    size_t i = _hash & mask;
    while (!IsEmpty(mSlots[i])) {
        if (Same(mSlots[i], _key)) return eINSERT::present;
        i = (i + 1) & mask;
    }
    mSlots[i] = _key;
    ++mSize;
    return eINSERT::added;
}

bool SeenTable::ContainsAny(std::span<const PositionKey> _keys) const {
    std::array<size_t, MAX_ASKED> hashes;
    const size_t count = std::min(_keys.size(), MAX_ASKED);
    const size_t mask = mSlots.size() - 1;
    for (size_t k = 0; k < count; ++k) {
        hashes[k] = Hash(_keys[k]);
        __builtin_prefetch(&mSlots[hashes[k] & mask]);
    }
    for (size_t k = 0; k < count; ++k) {
        if (Same(mRecent[hashes[k] >> (64 - RECENT_BITS)], _keys[k])) return true;
    }
    for (size_t k = 0; k < count; ++k) {
        for (size_t i = hashes[k] & mask; !IsEmpty(mSlots[i]); i = (i + 1) & mask) {
            if (Same(mSlots[i], _keys[k])) return true;
        }
    }
    return false;
}

void SeenTable::Erase(const PositionKey& _key) {
    const size_t hash = Hash(_key);
    PositionKey& recent = mRecent[hash >> (64 - RECENT_BITS)];
    if (Same(recent, _key)) recent = PositionKey{};
    const size_t mask = mSlots.size() - 1;
    size_t hole = hash & mask;
    while (!Same(mSlots[hole], _key)) {
        if (IsEmpty(mSlots[hole])) return;
        hole = (hole + 1) & mask;
    }
    // Moves back each later key of the run whose home slot does not lie between the hole and it, so that
    // every key stays reachable from its home slot without a gap.
    for (size_t i = (hole + 1) & mask; !IsEmpty(mSlots[i]); i = (i + 1) & mask) {
        const size_t home = Hash(mSlots[i]) & mask;
        if (((i - home) & mask) >= ((i - hole) & mask)) {
            mSlots[hole] = mSlots[i];
            hole = i;
        }
    }
    mSlots[hole] = PositionKey{};
    --mSize;
}

bool SeenTable::Grow() {
    const size_t capacity = mSlots.size() * 2;
    if (capacity * sizeof(PositionKey) > mMaxBytes) return false;
    std::vector<PositionKey> slots(capacity, PositionKey{});
    mPeakBytes = std::max(mPeakBytes, Bytes() + capacity * sizeof(PositionKey));
    const size_t mask = capacity - 1;
    for (const auto& key : mSlots) {
        if (IsEmpty(key)) continue;
        size_t i = Hash(key) & mask;
        while (!IsEmpty(slots[i])) i = (i + 1) & mask;
        slots[i] = key;
    }
    mSlots.swap(slots);
    return true;
}
