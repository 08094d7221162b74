// Open addressing with linear probing; the table doubles while the old and the new slots fit its byte
// budget together, then takes the room that is left.
#include "solver/SeenTable.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>

// On Linux the slots are blocks mapped from the system, on large pages where it allows; elsewhere they
// come from the heap.
#if defined(__linux__)
#define CARDHAVEN_MAPPED_SLOTS 1
static_assert(LargePageAllocator<PositionKey>::MAPPED);
#include <sys/mman.h>
#endif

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

constexpr size_t PAGE = size_t{1} << 12;
constexpr size_t LARGE_PAGE = size_t{1} << 21;

size_t RoundUp(size_t _bytes, size_t _unit) {
    return (_bytes + _unit - 1) / _unit * _unit;
}

size_t RoundedBytes(size_t _bytes) {
    return _bytes < LARGE_PAGE ? RoundUp(_bytes, PAGE) : RoundUp(_bytes, LARGE_PAGE);
}

#ifdef CARDHAVEN_MAPPED_SLOTS
// A block of its own, given back whole when freed: the heap would keep a freed table's pages, which the
// next, larger table cannot reuse, and the process would hold more than the budget. Blocks of large pages
// start on a large page.
void* MapBlock(size_t _bytes) {
    const size_t size = RoundedBytes(_bytes);
    const size_t align = size >= LARGE_PAGE ? LARGE_PAGE : PAGE;
    const size_t mapped = size + align - PAGE;
    void* raw = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<uintptr_t>(raw);
    const uintptr_t aligned = RoundUp(start, align);
    if (aligned > start) munmap(raw, aligned - start);
    if (start + mapped > aligned + size)
        munmap(reinterpret_cast<void*>(aligned + size), start + mapped - aligned - size);
    void* block = reinterpret_cast<void*>(aligned);
#ifdef MADV_HUGEPAGE
    // Only a hint: without large pages the table works the same, slower.
    if (align == LARGE_PAGE) madvise(block, size, MADV_HUGEPAGE);
#endif
    return block;
}
#endif

// A growth smaller than this is not worth a copy of the whole table.
constexpr size_t LEAST_GROWTH_DENOMINATOR = 8;

}  // namespace

template <typename T>
T* LargePageAllocator<T>::allocate(size_t _count) {
#ifdef CARDHAVEN_MAPPED_SLOTS
    return static_cast<T*>(MapBlock(_count * sizeof(T)));
#else
    return std::allocator<T>().allocate(_count);
#endif
}

template <typename T>
void LargePageAllocator<T>::deallocate(T* _block, size_t _count) {
#ifdef CARDHAVEN_MAPPED_SLOTS
    munmap(_block, RoundedBytes(_count * sizeof(T)));
#else
    std::allocator<T>().deallocate(_block, _count);
#endif
}

template struct LargePageAllocator<PositionKey>;

SeenTable::SeenTable(size_t _maxBytes) : mRecent(RECENT_SLOTS, PositionKey{}), mMaxBytes(_maxBytes) {
    mSlots.resize(FIRST_CAPACITY);
    mPeakBytes = Bytes();
}

size_t SeenTable::SlotBytes(size_t _slots) {
    return RoundedBytes(_slots * sizeof(PositionKey));
}

size_t SeenTable::Hash(const PositionKey& _key) {
    return static_cast<size_t>(Mix(_key[0] + 0x9e3779b97f4a7c15ull * (_key[1] ^ Mix(_key[2]))));
}

size_t SeenTable::Home(size_t _hash) const {
    return static_cast<size_t>((static_cast<unsigned __int128>(_hash) * mSlots.size()) >> 64);
}

SeenTable::eINSERT SeenTable::Insert(const PositionKey& _key) {
    const size_t hash = Hash(_key);
    // The slot is fetched from memory while the recent keys are asked.
    __builtin_prefetch(&mSlots[Home(hash)]);
    PositionKey& recent = mRecent[hash >> (64 - RECENT_BITS)];
    if (Same(recent, _key)) return eINSERT::present;
    const eINSERT result = InsertSlot(_key, hash);
    if (result != eINSERT::full) recent = _key;
    return result;
}

SeenTable::eINSERT SeenTable::InsertSlot(const PositionKey& _key, size_t _hash) {
    if ((mSize + 1) * LOAD_DENOMINATOR > mSlots.size() * LOAD_NUMERATOR && !Grow()) {
        // Full: the key may still be present, and that answer stays exact.
        for (size_t i = Home(_hash); !IsEmpty(mSlots[i]); i = Next(i)) {
            if (Same(mSlots[i], _key)) return eINSERT::present;
        }
        return eINSERT::full;
    }
    size_t i = Home(_hash);
    while (!IsEmpty(mSlots[i])) {
        if (Same(mSlots[i], _key)) return eINSERT::present;
        i = Next(i);
    }
    mSlots[i] = _key;
    ++mSize;
    return eINSERT::added;
}

bool SeenTable::ContainsAny(std::span<const PositionKey> _keys) const {
    std::array<size_t, MAX_ASKED> hashes;
    const size_t count = std::min(_keys.size(), MAX_ASKED);
    for (size_t k = 0; k < count; ++k) {
        hashes[k] = Hash(_keys[k]);
        __builtin_prefetch(&mSlots[Home(hashes[k])]);
    }
    for (size_t k = 0; k < count; ++k) {
        if (Same(mRecent[hashes[k] >> (64 - RECENT_BITS)], _keys[k])) return true;
    }
    for (size_t k = 0; k < count; ++k) {
        for (size_t i = Home(hashes[k]); !IsEmpty(mSlots[i]); i = Next(i)) {
            if (Same(mSlots[i], _keys[k])) return true;
        }
    }
    return false;
}

void SeenTable::Erase(const PositionKey& _key) {
    const size_t hash = Hash(_key);
    PositionKey& recent = mRecent[hash >> (64 - RECENT_BITS)];
    if (Same(recent, _key)) recent = PositionKey{};
    size_t hole = Home(hash);
    while (!Same(mSlots[hole], _key)) {
        if (IsEmpty(mSlots[hole])) return;
        hole = Next(hole);
    }
    // Slots from _from forward to _to, round the end.
    const size_t slots = mSlots.size();
    const auto distance = [slots](size_t _from, size_t _to) {
        return _to >= _from ? _to - _from : _to + slots - _from;
    };
    // Moves back each later key of the run whose home slot does not lie between the hole and it, so that
    // every key stays reachable from its home slot without a gap.
    for (size_t i = Next(hole); !IsEmpty(mSlots[i]); i = Next(i)) {
        const size_t home = Home(Hash(mSlots[i]));
        if (distance(home, i) >= distance(hole, i)) {
            mSlots[hole] = mSlots[i];
            hole = i;
        }
    }
    mSlots[hole] = PositionKey{};
    --mSize;
}

bool SeenTable::Grow() {
    // While the new slots are filled, the old ones are still held.
    const size_t held = Bytes();
    if (held >= mMaxBytes) return false;
    const size_t room = mMaxBytes - held;
    size_t capacity = mSlots.size() * 2;
    if (SlotBytes(capacity) > room)
        capacity = (room < LARGE_PAGE ? room : room / LARGE_PAGE * LARGE_PAGE) / sizeof(PositionKey);
    if (capacity < mSlots.size() + mSlots.size() / LEAST_GROWTH_DENOMINATOR) return false;
    std::vector<PositionKey, LargePageAllocator<PositionKey>> slots(capacity);
    mPeakBytes = std::max(mPeakBytes, held + SlotBytes(capacity));
    mSlots.swap(slots);
    for (const auto& key : slots) {
        if (IsEmpty(key)) continue;
        size_t i = Home(Hash(key));
        while (!IsEmpty(mSlots[i])) i = Next(i);
        mSlots[i] = key;
    }
    return true;
}
