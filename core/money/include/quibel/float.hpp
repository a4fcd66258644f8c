#pragma once

// One binary floating-point type for every format (see float_format.hpp), in software, round to
// nearest even, bit for bit as the hardware computes it with every exception masked: the x87 at
// precision control 64 bits for x87_extended (Amount), SSE for binary64 and binary32.
// - results below the smallest normal become denormals (a sum of two values that small is always
//   exact); results beyond the largest finite value round to infinity;
// - any pattern from_bits accepts is a valid operand: denormals count as exponent 1 (the x87's
//   pseudo-denormals too); NaNs propagate as the format's NanRule says and come out quiet;
//   infinity minus infinity gives the default NaN (sign set, quiet), and so does every pattern
//   the x87 does not support (unnormals, pseudo-infinities, pseudo-NaNs);
// - unary minus flips the sign bit of any pattern;
// - NaNs and unsupported patterns compare unordered, even with themselves; -0 equals +0.
#include <quibel/decimal_expansion.hpp>
#include <quibel/detail/decimal_to_float.hpp>
#include <quibel/detail/float_operations.hpp>
#include <quibel/float_format.hpp>

#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace quibel {

template <FloatFormat format_>
class Float {
public:
    static constexpr FloatFormat format = format_;
    using Storage = FloatStorage<format_>;

    constexpr Float() = default; // +0
    // The nearest value (exact unless the format has fewer bits than the number).
    explicit constexpr Float(std::int32_t whole)
        : bits_(detail::from_integer<format_>(whole)) {}
    // The nearest value (ties to even) of "1.80", "-0.2", "7": an optional sign, digits, optionally
    // '.' and digits. Anything else, and values outside the normal range, fail to compile.
    static consteval Float from_decimal(std::string_view text) {
        const std::optional<Storage> bits = detail::decimal_to_float<format_>(text);
        if (!bits) {
            throw std::invalid_argument("not a decimal number in the normal range");
        }
        return from_bits(*bits);
    }
    static constexpr Float from_bits(Storage bits) {
        Float value;
        value.bits_ = bits;
        return value;
    }
    constexpr Storage bits() const { return bits_; }

    // Zero, normal or denormal (not infinity, NaN or an unsupported pattern).
    constexpr bool is_finite() const {
        return detail::classify<format_>(detail::decode<format_>(bits_)) ==
               detail::OperandClass::finite;
    }

    // Throws std::domain_error unless is_finite(). Exact: a denormal gives hundreds or thousands
    // of digits.
    DecimalExpansion exact_decimal() const {
        if (!is_finite()) {
            throw std::domain_error(
                "exact_decimal of an infinity, a NaN or an unsupported pattern");
        }
        const detail::Unpacked value = detail::unpack_finite(detail::decode<format_>(bits_));
        return detail::binary_expansion(value.negative, value.exponent - format_.bias() - 63,
                                        value.significand);
    }

    // The neighbours (IEEE 754's nextUp and nextDown) and the last place (as detail::ulp says).
    constexpr Float next_up() const { return from_bits(detail::next_up<format_>(bits_)); }
    constexpr Float next_down() const { return from_bits(detail::next_down<format_>(bits_)); }
    constexpr Float ulp() const { return from_bits(detail::ulp<format_>(bits_)); }

    friend constexpr Float operator+(Float a, Float b) {
        return from_bits(detail::add<format_>(a.bits_, b.bits_, false));
    }
    friend constexpr Float operator-(Float a, Float b) {
        return from_bits(detail::add<format_>(a.bits_, b.bits_, true));
    }
    constexpr Float operator-() const { return from_bits(detail::negate<format_>(bits_)); }
    constexpr Float& operator+=(Float other) { return *this = *this + other; }
    constexpr Float& operator-=(Float other) { return *this = *this - other; }

    friend constexpr bool operator==(Float a, Float b) {
        return detail::compare<format_>(a.bits_, b.bits_) == 0;
    }
    friend constexpr std::partial_ordering operator<=>(Float a, Float b) {
        return detail::compare<format_>(a.bits_, b.bits_);
    }

private:
    Storage bits_{};
};

using Binary64 = Float<ieee_binary64>; // IEEE 754 double
using Binary32 = Float<ieee_binary32>; // IEEE 754 single

} // namespace quibel
