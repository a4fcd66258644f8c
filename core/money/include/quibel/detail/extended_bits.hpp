#pragma once

// The x87's 80-bit layout read directly, for code that takes Amount's bits apart itself.
#include <quibel/float_format.hpp>

#include <cstdint>

namespace quibel::detail {

inline constexpr std::int32_t exponent_bias = x87_extended.bias();

constexpr bool is_negative(Bits b) {
    return (b.sign_exponent & 0x8000) != 0;
}
constexpr std::int32_t exponent_field(Bits b) {
    return b.sign_exponent & 0x7FFF;
}

} // namespace quibel::detail
