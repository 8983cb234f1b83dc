#include "gg/Random.h"

#include <random>

namespace gg {

namespace {

uint64_t splitmix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

Random::Random(std::optional<uint64_t> seed) {
    uint64_t x;
    if (seed) {
        x = *seed;
    } else {
        std::random_device device;
        x = (uint64_t(device()) << 32) ^ uint64_t(device());
    }
    // splitmix64 never yields four zero words in a row, so the xoshiro state is never all zero.
    for (uint64_t& s : state_) s = splitmix64(x);
}

uint32_t Random::next32() {
    // xoshiro256**; the upper half of the output word is the best-mixed.
    const uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return uint32_t(result >> 32);
}

}  // namespace gg
