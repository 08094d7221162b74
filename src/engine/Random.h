// The shared random source: a seedable xorshift generator with uniform draws in ranges.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(uint32_t _seed = 1) { Seed(_seed); }

    // The one source the whole game draws from.
    static Random& Shared();

    void Seed(uint32_t _seed);
    uint32_t NextUInt();
    // Uniform integer in [_min, _max); _min when the range is empty.
    int Range(int _min, int _max);
    int64_t Range64(int64_t _min, int64_t _max);
    // Uniform float in [_min, _max], both bounds included.
    float Range(float _min, float _max);
    // Uniform float in [0, 1].
    float Value();

private:
    uint32_t mState[4] = {};
};

}  // namespace engine
