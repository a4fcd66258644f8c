#pragma once

#include <cstdint>

namespace quibel {

// As x87 stores it: sign in bit 15 of sign_exponent; zero is {0, 0}; nonzero values have bit 63
// set.
struct Bits {
    std::uint16_t sign_exponent = 0;
    std::uint64_t significand = 0;
    friend constexpr bool operator==(const Bits&, const Bits&) = default;
};

namespace detail {

inline constexpr std::uint16_t sign_mask = 0x8000;
inline constexpr std::int32_t exponent_bias = 16383;
inline constexpr std::int32_t max_exponent_field = 0x7FFF; // infinities and NaNs
inline constexpr std::uint64_t integer_bit = std::uint64_t{1} << 63;
inline constexpr std::uint64_t quiet_bit = std::uint64_t{1} << 62;

// The x87 "real indefinite": the default NaN of an invalid operation.
inline constexpr Bits indefinite{0xFFFF, integer_bit | quiet_bit};

constexpr bool is_negative(Bits b) {
    return (b.sign_exponent & sign_mask) != 0;
}
constexpr std::int32_t exponent_field(Bits b) {
    return b.sign_exponent & 0x7FFF;
}
constexpr bool has_integer_bit(Bits b) {
    return (b.significand & integer_bit) != 0;
}

// What a bit pattern is to the x87 as an operand, which decides how an operation treats it.
enum class OperandClass {
    finite, // zero, normal, denormal and pseudo-denormal (exponent 0 with the integer bit)
    infinity,
    quiet_nan,
    signaling_nan,
    unsupported, // unnormals, pseudo-infinities and pseudo-NaNs: the 387 rejects them as operands
};

constexpr OperandClass classify(Bits b) {
    const std::int32_t exponent = exponent_field(b);
    if (exponent == max_exponent_field) {
        if (!has_integer_bit(b)) {
            return OperandClass::unsupported;
        }
        if (b.significand == integer_bit) {
            return OperandClass::infinity;
        }
        return (b.significand & quiet_bit) != 0 ? OperandClass::quiet_nan
                                                : OperandClass::signaling_nan;
    }
    return exponent == 0 || has_integer_bit(b) ? OperandClass::finite : OperandClass::unsupported;
}

constexpr bool is_nan(OperandClass operand) {
    return operand == OperandClass::quiet_nan || operand == OperandClass::signaling_nan;
}

// A finite value as sign, biased exponent and significand: value = significand * 2^(exponent -
// bias - 63). Denormals and pseudo-denormals have exponent 1, so every finite value, zero
// included, lines up with its neighbours without a special case.
struct Unpacked {
    bool negative = false;
    std::int32_t exponent = 1;
    std::uint64_t significand = 0;
};

constexpr Unpacked unpack_finite(Bits b) {
    const std::int32_t exponent = exponent_field(b);
    return {is_negative(b), exponent == 0 ? 1 : exponent, b.significand};
}

} // namespace detail
} // namespace quibel
