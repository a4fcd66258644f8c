/*
 * Collects the bit patterns on which Amount tests turn: zeros, units, range limits, infinities,
 * NaNs and encodings that break the usual form. Each pairs a word with the sign in bit 15 and the
 * biased exponent below it with a 64-bit significand. The leading one of that significand is
 * stored, not implied, so patterns with a wrong leading bit can be written too.
 */
#pragma once

// Bit patterns that sit at the edges of the format, named once for every Amount test.
#include <quibel/amount.hpp>

#include <cstdint>

namespace quibel::test {

inline constexpr std::uint64_t top = std::uint64_t{1} << 63;

inline constexpr Bits plus_zero{0x0000, 0};
inline constexpr Bits minus_zero{0x8000, 0};
inline constexpr Bits one{0x3FFF, top};
inline constexpr Bits minus_one{0xBFFF, top};
inline constexpr Bits two{0x4000, top};
inline constexpr Bits smallest_normal{0x0001, top};
inline constexpr Bits largest_finite{0x7FFE, ~std::uint64_t{0}};
inline constexpr Bits smallest_denormal{0x0000, 1};
inline constexpr Bits minus_smallest_denormal{0x8000, 1};
inline constexpr Bits largest_denormal{0x0000, top - 1};
// A zero exponent with the leading bit set, where a true denormal has it clear.
inline constexpr Bits pseudo_denormal{0x0000, top | 1};
inline constexpr Bits plus_infinity{0x7FFF, top};
inline constexpr Bits minus_infinity{0xFFFF, top};
inline constexpr Bits indefinite{0xFFFF, 0xC000000000000000};
inline constexpr Bits quiet_nan{0x7FFF, 0xC000000000000001};
inline constexpr Bits minus_quiet_nan{0xFFFF, 0xC000000000000001};
inline constexpr Bits larger_quiet_nan{0x7FFF, 0xC000000000000002};
inline constexpr Bits minus_larger_quiet_nan{0xFFFF, 0xC000000000000002};
inline constexpr Bits signaling_nan{0x7FFF, 0x8000000000000005};
// A nonzero exponent with the leading bit clear; the next two do the same with the exponent of all
// ones.
inline constexpr Bits unnormal{0x3FFF, 0x4000000000000000};
inline constexpr Bits pseudo_infinity{0x7FFF, 0};
inline constexpr Bits pseudo_nan{0x7FFF, 0x4000000000000001};

} // namespace quibel::test
