// The set of positions the solver has already reached, keyed by their exact packed form, bounded in bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <new>
#include <span>
#include <utility>
#include <vector>

// A position packed without loss into 192 bits; a key is never all zero.
using PositionKey = std::array<uint64_t, 3>;

// Blocks of their own from the system, on pages of 2 MiB where it allows: a probe of a table of hundreds of
// MiB otherwise misses the address cache as well as the data cache.
template <typename T>
struct LargePageAllocator {
    using value_type = T;
    LargePageAllocator() = default;
    template <typename U>
    LargePageAllocator(const LargePageAllocator<U>&) {}
    T* allocate(size_t _count);
    void deallocate(T* _block, size_t _count);
    // A slot made without a value is an empty one: mapped blocks come zeroed from the system, so only the
    // heap's are cleared.
    template <typename U>
    void construct(U* _slot) {
        if constexpr (!MAPPED) ::new (static_cast<void*>(_slot)) U();
    }
    template <typename U, typename... Args>
    void construct(U* _slot, Args&&... _args) {
        ::new (static_cast<void*>(_slot)) U(std::forward<Args>(_args)...);
    }
#if defined(__linux__)
    static constexpr bool MAPPED = true;
#else
    static constexpr bool MAPPED = false;
#endif
    bool operator==(const LargePageAllocator&) const {
        return true;
    }
};

// The slots, the table of recent keys and, while it grows, the old and the new slots together never take
// more than the budget: a growth that would not fit takes the room that is left, or none.
class SeenTable {
public:
    enum class eINSERT : uint8_t { added = 0, present = 1, full = 2, max = 3 };

    explicit SeenTable(size_t _maxBytes);

    eINSERT Insert(const PositionKey& _key);
    // Whether any of at most MAX_ASKED keys is present: their slots are fetched from memory together.
    static constexpr size_t MAX_ASKED = 64;
    bool ContainsAny(std::span<const PositionKey> _keys) const;
    // Forgets a key that was added; one never added is left alone.
    void Erase(const PositionKey& _key);
    size_t Size() const { return mSize; }
    size_t Capacity() const { return mSlots.size(); }
    // What the slots and the recent keys take now.
    size_t Bytes() const { return SlotBytes(mSlots.size()) + RecentBytes(); }
    // The most they took at once, counting the old and the new slots while the table grew.
    size_t PeakBytes() const { return mPeakBytes; }
    // What a block of _slots slots takes, rounded up as the allocator rounds it.
    static size_t SlotBytes(size_t _slots);

private:
    static constexpr size_t FIRST_CAPACITY = size_t{1} << 14;
    static constexpr int RECENT_BITS = 14;
    static constexpr size_t RECENT_SLOTS = size_t{1} << RECENT_BITS;

    static constexpr size_t RecentBytes() { return RECENT_SLOTS * sizeof(PositionKey); }
    eINSERT InsertSlot(const PositionKey& _key, size_t _hash);
    bool Grow();
    static size_t Hash(const PositionKey& _key);
    // A slot for each hash, spread over however many slots there are.
    size_t Home(size_t _hash) const;
    size_t Next(size_t _slot) const { return _slot + 1 == mSlots.size() ? 0 : _slot + 1; }

    std::vector<PositionKey, LargePageAllocator<PositionKey>> mSlots;
    // Keys met lately, each also in the slots: most positions met again were met a few moves before, and
    // this small table answers them from the cache instead of from memory.
    // On the heap, as a search may run on a thread with a small stack.
    std::vector<PositionKey> mRecent;
    size_t mSize = 0;
    size_t mMaxBytes = 0;
    size_t mPeakBytes = 0;
};
