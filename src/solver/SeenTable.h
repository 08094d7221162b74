// The set of positions the solver has already reached, keyed by their exact packed form, bounded in bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// A position packed without loss into 192 bits; a key is never all zero.
using PositionKey = std::array<uint64_t, 3>;

class SeenTable {
public:
    enum class eINSERT : uint8_t { added = 0, present = 1, full = 2, max = 3 };

    explicit SeenTable(size_t _maxBytes);

    eINSERT Insert(const PositionKey& _key);
    size_t Size() const { return mSize; }
    size_t Bytes() const { return mSlots.size() * sizeof(PositionKey); }
    // The most the table held at once, counting both tables while it doubles.
    size_t PeakBytes() const { return mPeakBytes; }

private:
    static constexpr size_t FIRST_CAPACITY = size_t{1} << 14;

    bool Grow();
    static size_t Hash(const PositionKey& _key);

    std::vector<PositionKey> mSlots;
    size_t mSize = 0;
    size_t mMaxBytes = 0;
    size_t mPeakBytes = 0;
};
