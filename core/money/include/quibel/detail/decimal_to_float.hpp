#pragma once

// Decimal text to the nearest value of a format, exactly: the text is the fraction N / 10^k, and
// the significand is the integer quotient of N * 2^s / 10^k for the scale s that gives it the
// format's precision; the remainder decides the rounding.
#include <quibel/detail/big_unsigned.hpp>
#include <quibel/detail/decimal_text.hpp>
#include <quibel/detail/float_arithmetic.hpp>

#include <cstdint>
#include <optional>
#include <string_view>

namespace quibel::detail {

// floor(numerator / denominator) if it has exactly `bits` bits, the numerator left as the
// remainder.
constexpr std::optional<std::uint64_t>
divide_to_bits(BigUnsigned& numerator, const BigUnsigned& denominator, std::int32_t bits) {
    BigUnsigned part = denominator;
    part.shift_left(bits);
    if (numerator >= part) {
        return std::nullopt;
    }
    std::uint64_t quotient = 0;
    for (std::int32_t bit = bits - 1; bit >= 0; --bit) {
        part = denominator;
        part.shift_left(bit);
        if (numerator >= part) {
            numerator.subtract(part);
            quotient |= std::uint64_t{1} << bit;
        }
    }
    if ((quotient >> (bits - 1)) == 0) {
        return std::nullopt;
    }
    return quotient;
}

// remainder / divisor (below one) as a guard word for round_pack: zero, below half, half, above.
constexpr std::uint64_t guard_word(const BigUnsigned& remainder, const BigUnsigned& divisor) {
    if (remainder.is_zero()) {
        return 0;
    }
    BigUnsigned twice_remainder = remainder;
    twice_remainder.shift_left(1);
    const std::strong_ordering twice = twice_remainder <=> divisor;
    if (twice == 0) {
        return top_bit;
    }
    return twice < 0 ? 1 : top_bit | 1;
}

// A p-bit quotient left-justified, the guard word of its remainder right below its last place.
constexpr Wide with_guard(std::uint64_t quotient, std::uint64_t guard, std::int32_t precision) {
    if (precision == 64) {
        return {quotient, guard};
    }
    return {(quotient << (64 - precision)) | (guard >> precision), guard << (64 - precision)};
}

// The nearest normal or zero value; nothing for malformed text, more than
// BigUnsigned::max_text_digits digits, or a value outside the normal range.
template <FloatFormat format>
constexpr std::optional<FloatStorage<format>> decimal_to_float(std::string_view text) {
    const std::optional<DecimalText> parsed = split_decimal_text(text);
    if (!parsed || parsed->whole.size() + parsed->fraction.size() > BigUnsigned::max_text_digits) {
        return std::nullopt;
    }
    BigUnsigned digits;
    for (const std::string_view part : {parsed->whole, parsed->fraction}) {
        for (const char c : part) {
            digits.multiply_add(10, static_cast<std::uint32_t>(c - '0'));
        }
    }
    if (digits.is_zero()) {
        return encode<format>(parsed->negative, 0, 0);
    }
    BigUnsigned power_of_ten{1};
    power_of_ten.multiply_by_power(10, static_cast<std::int32_t>(parsed->fraction.size()));

    // N / 10^k lies in (2^(n-d-1), 2^(n-d+1)) for bit lengths n and d, so N * 2^s / 10^k lies in
    // (2^(p-1), 2^(p+1)) for s = p - (n - d): that scale or the next lower one gives p bits.
    const std::int32_t estimate =
        format.precision - (digits.bit_length() - power_of_ten.bit_length());
    for (const std::int32_t scale : {estimate, estimate - 1}) {
        BigUnsigned numerator = digits;
        BigUnsigned denominator = power_of_ten;
        if (scale >= 0) {
            numerator.shift_left(scale);
        } else {
            denominator.shift_left(-scale);
        }
        const std::optional<std::uint64_t> quotient =
            divide_to_bits(numerator, denominator, format.precision);
        if (!quotient) {
            continue;
        }
        const std::int32_t exponent = format.bias() + format.precision - 1 - scale;
        if (exponent < 1) {
            return std::nullopt;
        }
        const FloatStorage<format> rounded = round_pack<format>(
            parsed->negative, exponent,
            with_guard(*quotient, guard_word(numerator, denominator), format.precision));
        if (classify<format>(decode<format>(rounded)) != OperandClass::finite) {
            return std::nullopt; // rounded or scaled beyond the largest normal
        }
        return rounded;
    }
    return std::nullopt;
}

} // namespace quibel::detail
