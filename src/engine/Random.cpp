// The shared random source.
#include "engine/Random.h"

namespace engine {

Random& Random::Shared() {
    static Random random;
    return random;
}

void Random::Seed(uint32_t _seed) {
    // Spread one 32-bit seed over the four words of state, as the Mersenne Twister's initialiser does.
    mState[0] = _seed;
    for (int i = 1; i < 4; ++i) {
        mState[i] = 1812433253u * (mState[i - 1] ^ (mState[i - 1] >> 30)) + static_cast<uint32_t>(i);
    }
    if ((mState[0] | mState[1] | mState[2] | mState[3]) == 0) mState[0] = 1;
}

uint32_t Random::NextUInt() {
    uint32_t t = mState[0];
    t ^= t << 11;
    t ^= t >> 8;
    mState[0] = mState[1];
    mState[1] = mState[2];
    mState[2] = mState[3];
    mState[3] = mState[3] ^ (mState[3] >> 19) ^ t;
    return mState[3];
}

int Random::Range(int _min, int _max) {
    if (_max <= _min) return _min;
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(_max) - _min);
    return static_cast<int>(_min + static_cast<int64_t>(NextUInt() % span));
}

int64_t Random::Range64(int64_t _min, int64_t _max) {
    if (_max <= _min) return _min;
    const auto span = static_cast<uint64_t>(_max - _min);
    const uint64_t draw = (static_cast<uint64_t>(NextUInt()) << 32) | NextUInt();
    return _min + static_cast<int64_t>(draw % span);
}

float Random::Value() {
    return static_cast<float>(NextUInt() & 0x7FFFFF) / static_cast<float>(0x7FFFFF);
}

float Random::Range(float _min, float _max) {
    return _min + (_max - _min) * Value();
}

}  // namespace engine
