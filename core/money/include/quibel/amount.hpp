#pragma once

#include <quibel/detail/decimal_to_extended.hpp>
#include <quibel/detail/extended_arithmetic.hpp>
#include <quibel/detail/extended_bits.hpp>

#include <bit>
#include <compare>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quibel {

// The exact value in decimal: integer_digits has no leading zeros ("0" below one),
// fraction_digits no trailing zeros (empty for an integer). Zero of either sign is not negative.
struct DecimalExpansion {
    bool negative = false;
    std::string integer_digits = "0";
    std::string fraction_digits;
    friend bool operator==(const DecimalExpansion&, const DecimalExpansion&) = default;
};

// 80-bit x87 extended binary floating point in software, round-to-nearest-even, bit for bit as
// the x87 computes with precision control at 64 bits and every exception masked:
// - results below the smallest normal become denormals (a sum of two extended values that small is
//   always exact); results beyond the largest finite value round to infinity;
// - any pattern from_bits accepts is a valid operand: denormals and pseudo-denormals (exponent 0
//   with the integer bit) count as exponent 1; NaNs propagate (quiet over signaling, then the
//   larger significand, then the positive sign) and come out quiet; infinity minus infinity and
//   every unsupported pattern (unnormals, pseudo-infinities, pseudo-NaNs) give the real
//   indefinite NaN {0xFFFF, 0xC000000000000000};
// - unary minus flips the sign bit of any pattern, as fchs does;
// - NaNs and unsupported patterns compare unordered, even with themselves; -0 equals +0.
class Amount {
public:
    constexpr Amount() = default;
    explicit constexpr Amount(std::int32_t whole);
    // The nearest value (ties to even) of "1.80", "-0.2", "7": an optional sign, digits, optionally
    // '.' and digits. Anything else, and values outside the normal range, fail to compile.
    static consteval Amount from_decimal(std::string_view text);
    static constexpr Amount from_bits(Bits bits);
    constexpr Bits bits() const { return bits_; }

    // Zero, normal or denormal (not infinity, NaN or an unsupported pattern).
    constexpr bool is_finite() const {
        return detail::classify(bits_) == detail::OperandClass::finite;
    }

    // Throws std::domain_error unless is_finite(). Exact: a denormal gives thousands of digits.
    DecimalExpansion exact_decimal() const;

    friend constexpr Amount operator+(Amount, Amount);
    friend constexpr Amount operator-(Amount, Amount);
    constexpr Amount operator-() const;
    constexpr Amount& operator+=(Amount other) { return *this = *this + other; }
    constexpr Amount& operator-=(Amount other) { return *this = *this - other; }

    friend constexpr bool operator==(Amount, Amount);
    friend constexpr std::partial_ordering operator<=>(Amount, Amount);

private:
    Bits bits_{};
};

constexpr Amount::Amount(std::int32_t whole) {
    if (whole == 0) {
        return;
    }
    const std::uint64_t magnitude =
        whole < 0 ? 0 - static_cast<std::uint64_t>(whole) : static_cast<std::uint64_t>(whole);
    const std::int32_t shift = std::countl_zero(magnitude);
    const std::int32_t exponent = detail::exponent_bias + 63 - shift;
    bits_ = {static_cast<std::uint16_t>(exponent | (whole < 0 ? detail::sign_mask : 0)),
             magnitude << shift};
}

consteval Amount Amount::from_decimal(std::string_view text) {
    const std::optional<Bits> bits = detail::decimal_to_extended(text);
    if (!bits) {
        throw std::invalid_argument("not a decimal number in the normal range");
    }
    return from_bits(*bits);
}

constexpr Amount Amount::from_bits(Bits bits) {
    Amount amount;
    amount.bits_ = bits;
    return amount;
}

constexpr Amount operator+(Amount a, Amount b) {
    return Amount::from_bits(detail::add(a.bits_, b.bits_, false));
}

constexpr Amount operator-(Amount a, Amount b) {
    return Amount::from_bits(detail::add(a.bits_, b.bits_, true));
}

constexpr Amount Amount::operator-() const {
    return from_bits(
        {static_cast<std::uint16_t>(bits_.sign_exponent ^ detail::sign_mask), bits_.significand});
}

constexpr bool operator==(Amount a, Amount b) {
    return detail::compare(a.bits_, b.bits_) == 0;
}

constexpr std::partial_ordering operator<=>(Amount a, Amount b) {
    return detail::compare(a.bits_, b.bits_);
}

} // namespace quibel
