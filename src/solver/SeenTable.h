// The set of positions the solver has already reached, keyed by their exact packed form, bounded in bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// A position packed without loss into 192 bits; a key is never all zero.
using PositionKey = std::array<uint64_t, 3>;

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
    size_t Bytes() const { return mSlots.size() * sizeof(PositionKey); }
    // The most the table held at once, counting both tables while it doubles and the recent keys.
    size_t PeakBytes() const { return mPeakBytes + mRecent.size() * sizeof(PositionKey); }

private:
    static constexpr size_t FIRST_CAPACITY = size_t{1} << 14;
    static constexpr int RECENT_BITS = 14;
    static constexpr size_t RECENT_SLOTS = size_t{1} << RECENT_BITS;

    eINSERT InsertSlot(const PositionKey& _key, size_t _hash);
    bool Grow();
    static size_t Hash(const PositionKey& _key);

    std::vector<PositionKey> mSlots;
    // Keys met lately, each also in the slots: most positions met again were met a few moves before, and
    // this small table answers them from the cache instead of from memory.
    // On the heap, as a search may run on a thread with a small stack.
    std::vector<PositionKey> mRecent;
    size_t mSize = 0;
    size_t mMaxBytes = 0;
    size_t mPeakBytes = 0;
};
