#pragma once

// A stored value taken apart into sign, exponent field and significand, and put together again.
// The significand is held left-justified in 64 bits with the integer bit on top (stored by the x87,
// implied by a nonzero exponent in IEEE formats), so that every format lines up the same way and
// the arithmetic never asks which one it has.
#include <quibel/float_format.hpp>

#include <cstdint>

namespace quibel::detail {

inline constexpr std::uint64_t top_bit = std::uint64_t{1} << 63;
inline constexpr std::uint64_t quiet_bit = top_bit >> 1; // the top fraction bit of a NaN

// The last place of a left-justified significand.
template <FloatFormat format>
inline constexpr std::uint64_t unit = std::uint64_t{1} << (64 - format.precision);

struct Fields {
    bool negative = false;
    std::int32_t exponent_field = 0;
    std::uint64_t significand = 0; // left-justified, the integer bit included
};

template <FloatFormat format>
constexpr Fields decode(FloatStorage<format> stored) {
    if constexpr (format.explicit_integer_bit) {
        return {(stored.sign_exponent & 0x8000) != 0, stored.sign_exponent & 0x7FFF,
                stored.significand};
    } else {
        constexpr std::int32_t width = format.stored_significand_bits();
        const std::uint64_t word = stored;
        const auto field = static_cast<std::int32_t>((word >> width) & format.max_exponent_field());
        const std::uint64_t integer = field != 0 ? std::uint64_t{1} << width : 0;
        const std::uint64_t fraction = word & ((std::uint64_t{1} << width) - 1);
        return {(word >> (format.storage_bits() - 1)) != 0, field,
                (integer | fraction) << (64 - format.precision)};
    }
}

// The significand's bits below its last place are dropped, an implied integer bit with them.
template <FloatFormat format>
constexpr FloatStorage<format> encode(bool negative, std::int32_t exponent_field,
                                      std::uint64_t significand) {
    if constexpr (format.explicit_integer_bit) {
        return {static_cast<std::uint16_t>(exponent_field | (negative ? 0x8000 : 0)), significand};
    } else {
        const std::uint64_t fraction = (significand << 1) >> (65 - format.precision);
        return static_cast<FloatStorage<format>>(
            (std::uint64_t{negative} << (format.storage_bits() - 1)) |
            (static_cast<std::uint64_t>(exponent_field) << format.stored_significand_bits()) |
            fraction);
    }
}

template <FloatFormat format>
constexpr FloatStorage<format> infinity(bool negative) {
    return encode<format>(negative, format.max_exponent_field(), top_bit);
}

// The default NaN of an invalid operation (the x87's "real indefinite", SSE's "QNaN indefinite").
template <FloatFormat format>
constexpr FloatStorage<format> indefinite() {
    return encode<format>(true, format.max_exponent_field(), top_bit | quiet_bit);
}

// What a stored pattern is as an operand, which decides how an operation treats it.
enum class OperandClass {
    finite, // zero, normal, denormal, and the x87's pseudo-denormal (exponent 0, integer bit set)
    infinity,
    quiet_nan,
    signaling_nan,
    unsupported, // the x87's unnormals, pseudo-infinities and pseudo-NaNs: it rejects them
};

template <FloatFormat format>
constexpr OperandClass classify(Fields value) {
    const bool integer = (value.significand & top_bit) != 0;
    if (value.exponent_field == format.max_exponent_field()) {
        if (!integer) {
            return OperandClass::unsupported;
        }
        if (value.significand == top_bit) {
            return OperandClass::infinity;
        }
        return (value.significand & quiet_bit) != 0 ? OperandClass::quiet_nan
                                                    : OperandClass::signaling_nan;
    }
    return value.exponent_field == 0 || integer ? OperandClass::finite : OperandClass::unsupported;
}

// classify(value) == OperandClass::finite, in fewer steps.
template <FloatFormat format>
constexpr bool is_finite(Fields value) {
    return (value.exponent_field != format.max_exponent_field()) &
           ((value.exponent_field == 0) | ((value.significand & top_bit) != 0));
}

constexpr bool is_nan(OperandClass operand) {
    return operand == OperandClass::quiet_nan || operand == OperandClass::signaling_nan;
}

// A finite value as sign, exponent and significand: value = significand * 2^(exponent - bias -
// 63). An exponent field of 0 counts as 1, so denormals (and pseudo-denormals) line up with their
// neighbours, zero included, without a case of their own.
struct Unpacked {
    bool negative = false;
    std::int32_t exponent = 1;
    std::uint64_t significand = 0;
};

constexpr Unpacked unpack_finite(Fields value) {
    return {value.negative, value.exponent_field == 0 ? 1 : value.exponent_field,
            value.significand};
}

// A finite value whose significand has its integer bit, or is a denormal at exponent 1.
template <FloatFormat format>
constexpr FloatStorage<format> pack(bool negative, std::int32_t exponent,
                                    std::uint64_t significand) {
    return encode<format>(negative, (significand & top_bit) != 0 ? exponent : 0, significand);
}

} // namespace quibel::detail
