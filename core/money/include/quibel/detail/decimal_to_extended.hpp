#pragma once

// Decimal text to the nearest extended value, exactly: the text is the fraction N / 10^k, and the
// significand is the integer quotient of N * 2^s / 10^k for the scale s that gives it 64 bits; the
// remainder decides the rounding.
#include <quibel/detail/big_unsigned.hpp>
#include <quibel/detail/extended_arithmetic.hpp>

#include <cstdint>
#include <optional>
#include <string_view>

namespace quibel::detail {

struct DecimalText {
    bool negative = false;
    BigUnsigned digits;               // all digits, the decimal point removed
    std::int32_t fraction_digits = 0; // how many of them follow the point
};

constexpr bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// An optional '-' or '+', one or more digits, then optionally '.' and one or more digits; at most
// BigUnsigned::max_text_digits digits in all.
constexpr std::optional<DecimalText> parse_decimal_text(std::string_view text) {
    DecimalText parsed;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        parsed.negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    const auto all_digits = [](std::string_view part) {
        for (const char c : part) {
            if (!is_digit(c)) {
                return false;
            }
        }
        return !part.empty();
    };
    if (!all_digits(whole) || (point != std::string_view::npos && !all_digits(fraction)) ||
        whole.size() + fraction.size() > BigUnsigned::max_text_digits) {
        return std::nullopt;
    }
    for (const std::string_view part : {whole, fraction}) {
        for (const char c : part) {
            parsed.digits.multiply_add(10, static_cast<std::uint32_t>(c - '0'));
        }
    }
    parsed.fraction_digits = static_cast<std::int32_t>(fraction.size());
    return parsed;
}

// floor(numerator / denominator) if it has exactly 64 bits, the numerator left as the remainder.
constexpr std::optional<std::uint64_t> divide_to_64_bits(BigUnsigned& numerator,
                                                         const BigUnsigned& denominator) {
    BigUnsigned part = denominator;
    part.shift_left(64);
    if (numerator >= part) {
        return std::nullopt;
    }
    std::uint64_t quotient = 0;
    for (std::int32_t bit = 63; bit >= 0; --bit) {
        part = denominator;
        part.shift_left(bit);
        if (numerator >= part) {
            numerator.subtract(part);
            quotient |= std::uint64_t{1} << bit;
        }
    }
    if ((quotient & integer_bit) == 0) {
        return std::nullopt;
    }
    return quotient;
}

constexpr LostFraction lost_fraction(const BigUnsigned& remainder, const BigUnsigned& divisor) {
    if (remainder.is_zero()) {
        return LostFraction::exactly_zero;
    }
    BigUnsigned twice_remainder = remainder;
    twice_remainder.shift_left(1);
    const std::strong_ordering twice = twice_remainder <=> divisor;
    if (twice == 0) {
        return LostFraction::exactly_half;
    }
    return twice < 0 ? LostFraction::less_than_half : LostFraction::more_than_half;
}

// The nearest normal or zero extended value; nothing for malformed text or a value outside the
// normal range.
constexpr std::optional<Bits> decimal_to_extended(std::string_view text) {
    const std::optional<DecimalText> parsed = parse_decimal_text(text);
    if (!parsed) {
        return std::nullopt;
    }
    const std::uint16_t sign = parsed->negative ? sign_mask : 0;
    if (parsed->digits.is_zero()) {
        return Bits{sign, 0};
    }
    BigUnsigned power_of_ten{1};
    power_of_ten.multiply_by_power(10, parsed->fraction_digits);

    // N / 10^k lies in (2^(n-d-1), 2^(n-d+1)) for bit lengths n and d, so N * 2^s / 10^k lies in
    // (2^63, 2^65) for s = 64 - (n - d): that scale or the next lower one gives 64 bits.
    const std::int32_t estimate = 64 - (parsed->digits.bit_length() - power_of_ten.bit_length());
    for (const std::int32_t scale : {estimate, estimate - 1}) {
        BigUnsigned numerator = parsed->digits;
        BigUnsigned denominator = power_of_ten;
        if (scale >= 0) {
            numerator.shift_left(scale);
        } else {
            denominator.shift_left(-scale);
        }
        const std::optional<std::uint64_t> quotient = divide_to_64_bits(numerator, denominator);
        if (!quotient) {
            continue;
        }
        const std::int32_t exponent = exponent_bias + 63 - scale;
        if (exponent < 1) {
            return std::nullopt;
        }
        const Bits rounded = round_pack(parsed->negative, exponent, *quotient,
                                        lost_fraction(numerator, denominator));
        if (classify(rounded) !=
            OperandClass::finite) { // rounded or scaled beyond the largest normal
            return std::nullopt;
        }
        return rounded;
    }
    return std::nullopt;
}

} // namespace quibel::detail
