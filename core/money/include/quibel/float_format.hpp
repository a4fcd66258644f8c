#pragma once

// What a binary floating-point format is, as one small record per format in the manner of LLVM's
// fltSemantics; every operation of Float is written once against it.
#include <cstdint>
#include <type_traits>

namespace quibel {

// As x87 stores its 80-bit format: sign in bit 15 of sign_exponent; zero is {0, 0}; nonzero values
// have bit 63 set.
struct Bits {
    std::uint16_t sign_exponent = 0;
    std::uint64_t significand = 0;
    friend constexpr bool operator==(const Bits&, const Bits&) = default;
};

// Which NaN a sum of two NaNs gives, as each hardware decides it.
enum class NanRule : std::uint8_t {
    x87,           // quiet over signaling, then the larger significand, then the positive sign
    first_operand, // SSE: the first NaN operand
};

struct FloatFormat {
    std::int32_t precision;     // significand bits, the integer bit included
    std::int32_t exponent_bits; // of the biased exponent field
    bool explicit_integer_bit;  // stored (x87) rather than implied by a nonzero exponent (IEEE)
    NanRule nan_rule;

    constexpr std::int32_t bias() const { return (1 << (exponent_bits - 1)) - 1; }
    constexpr std::int32_t max_exponent_field() const { return (1 << exponent_bits) - 1; }
    constexpr std::int32_t stored_significand_bits() const {
        return explicit_integer_bit ? precision : precision - 1;
    }
    constexpr std::int32_t storage_bits() const {
        return 1 + exponent_bits + stored_significand_bits();
    }
};

inline constexpr FloatFormat x87_extended{64, 15, true, NanRule::x87};
inline constexpr FloatFormat ieee_binary64{53, 11, false, NanRule::first_operand};
inline constexpr FloatFormat ieee_binary32{24, 8, false, NanRule::first_operand};

namespace detail {

template <FloatFormat format>
constexpr bool is_x87_layout = format.precision == 64 && format.exponent_bits == 15;

template <FloatFormat format>
struct StorageOf {
    // An explicit integer bit is the x87's own layout; every other format packs into one word.
    static_assert(format.explicit_integer_bit
                      ? is_x87_layout<format>
                      : format.storage_bits() <= 64 && format.precision >= 2,
                  "a format is the x87's 80 bits or fits a 64-bit word");
    using type = std::conditional_t<
        format.explicit_integer_bit, Bits,
        std::conditional_t<format.storage_bits() <= 32, std::uint32_t, std::uint64_t>>;
};

} // namespace detail

// How a format's values are stored: Bits for the x87, an unsigned word for the others.
template <FloatFormat format>
using FloatStorage = typename detail::StorageOf<format>::type;

} // namespace quibel
