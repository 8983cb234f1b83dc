#pragma once
// The platform's uniform 32-bit random source.

#include <cstdint>
#include <optional>

namespace gg {

/// Uniform 32-bit numbers. The platform seeds it (tests do, for repeatable runs); without a
/// seed every process gets a different sequence. The game only draws from it.
class Random {
public:
    /// seed: a fixed sequence; nullopt: seeded from the operating system.
    explicit Random(std::optional<uint64_t> seed);
    [[nodiscard]] uint32_t next32();

private:
    uint64_t state_[4];
};

}  // namespace gg
