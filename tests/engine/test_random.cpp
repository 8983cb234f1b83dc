// The platform's uniform 32-bit random source.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "gg/Random.h"

namespace {

std::vector<uint32_t> draw(gg::Random& r, size_t n) {
    std::vector<uint32_t> out(n);
    for (auto& v : out) v = r.next32();
    return out;
}

TEST(Random, TheSameSeedGivesTheSameSequence) {
    for (uint64_t seed : {0ull, 1ull, 42ull, ~0ull}) {
        gg::Random a(seed), b(seed);
        EXPECT_EQ(draw(a, 1000), draw(b, 1000)) << seed;
    }
    gg::Random one(1), two(2);
    EXPECT_NE(draw(one, 16), draw(two, 16));
}

TEST(Random, UnseededSourcesDiffer) {
    gg::Random a(std::nullopt), b(std::nullopt);
    EXPECT_NE(draw(a, 8), draw(b, 8));
}

TEST(Random, ValuesModuloThreeAreEvenlySpread) {
    // The game takes draws modulo 3; every residue must come up about a third of the time, and
    // the high and low halves must both vary.
    gg::Random r(7);
    std::array<int, 3> counts{};
    uint32_t orAll = 0, andAll = ~0u;
    for (int i = 0; i < 30000; ++i) {
        const uint32_t v = r.next32();
        ++counts[v % 3];
        orAll |= v;
        andAll &= v;
    }
    for (int c : counts) EXPECT_NEAR(c, 10000, 500);
    EXPECT_EQ(orAll, ~0u);
    EXPECT_EQ(andAll, 0u);
}

}  // namespace
