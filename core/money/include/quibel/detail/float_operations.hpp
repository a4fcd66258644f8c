#pragma once

// What Float needs beyond the sums: the sign flip, nextDown from nextUp.
#include <quibel/detail/float_arithmetic.hpp>

namespace quibel::detail {

// Flips the sign bit of any pattern, as the x87's fchs and SSE's xorps do.
template <FloatFormat format>
constexpr FloatStorage<format> negate(FloatStorage<format> stored) {
    if constexpr (format.explicit_integer_bit) {
        return {static_cast<std::uint16_t>(stored.sign_exponent ^ 0x8000), stored.significand};
    } else {
        return static_cast<FloatStorage<format>>(stored ^
                                                 (std::uint64_t{1} << (format.storage_bits() - 1)));
    }
}

// IEEE 754's nextDown, -nextUp(-x); a NaN keeps its sign.
template <FloatFormat format>
constexpr FloatStorage<format> next_down(FloatStorage<format> stored) {
    if (classify<format>(decode<format>(stored)) == OperandClass::unsupported) {
        return indefinite<format>();
    }
    return negate<format>(next_up<format>(negate<format>(stored)));
}

} // namespace quibel::detail
