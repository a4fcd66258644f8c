#include "bits_text.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

namespace quibel::rechenweg {
namespace {

constexpr std::uint16_t sign_bit = 0x8000;
constexpr std::uint64_t integer_bit = std::uint64_t{1} << 63;
constexpr std::uint64_t all_ones = ~std::uint64_t{0};

// The last digits of value in base 2^bits_per_digit (2 or 16), leading zeros included.
std::string digits_of(std::uint64_t value, int digits, int bits_per_digit) {
    constexpr char digit_chars[] = "0123456789ABCDEF";
    const std::uint64_t mask = (std::uint64_t{1} << bits_per_digit) - 1;
    std::string out(static_cast<std::size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i, value >>= bits_per_digit) {
        out[static_cast<std::size_t>(i)] = digit_chars[value & mask];
    }
    return out;
}

std::string hex(std::uint64_t value, int digits) {
    return digits_of(value, digits, 4);
}

std::string binary(std::uint64_t value, int digits) {
    return digits_of(value, digits, 1);
}

struct Magnitude {
    std::int32_t exponent; // the field; a pseudo-denormal counts as exponent 1
    std::uint64_t significand;
};

Magnitude magnitude(Bits b) {
    const std::int32_t field = b.sign_exponent & 0x7FFF;
    return {field == 0 && (b.significand & integer_bit) != 0 ? 1 : field, b.significand};
}

Bits with_sign(bool negative, Magnitude m) {
    return {static_cast<std::uint16_t>(m.exponent | (negative ? sign_bit : 0)), m.significand};
}

// One step away from zero: past the largest significand the exponent rises (into the
// infinity pattern after the largest finite value); a denormal reaching the integer bit is the
// smallest normal.
Magnitude larger(Magnitude m) {
    if (m.significand == all_ones) {
        return {m.exponent + 1, integer_bit};
    }
    if (m.exponent == 0 && m.significand + 1 == integer_bit) {
        return {1, integer_bit};
    }
    return {m.exponent, m.significand + 1};
}

// One step towards zero, for a nonzero magnitude.
Magnitude smaller(Magnitude m) {
    if (m.significand == integer_bit && m.exponent > 1) {
        return {m.exponent - 1, all_ones};
    }
    if (m.significand == integer_bit && m.exponent == 1) {
        return {0, integer_bit - 1};
    }
    return {m.exponent, m.significand - 1};
}

} // namespace

std::string bits_text(Bits b) {
    return hex(b.sign_exponent, 4) + ' ' + hex(b.significand, 16);
}

BitFields bit_fields(Bits b) {
    return {binary(b.sign_exponent >> 15, 1), binary(b.sign_exponent & 0x7FFF, 15),
            binary(b.significand, 64)};
}

Bits next_up(Bits b) {
    const bool negative = (b.sign_exponent & sign_bit) != 0;
    const Magnitude m = magnitude(b);
    if (m.significand == 0) {
        return {0, 1};
    }
    return negative ? with_sign(true, smaller(m)) : with_sign(false, larger(m));
}

Bits next_down(Bits b) {
    const Bits up =
        next_up({static_cast<std::uint16_t>(b.sign_exponent ^ sign_bit), b.significand});
    return {static_cast<std::uint16_t>(up.sign_exponent ^ sign_bit), up.significand};
}

std::int32_t ulp_exponent(Bits b) {
    constexpr std::int32_t bias = 16383;
    const std::int32_t field = b.sign_exponent & 0x7FFF;
    return (field == 0 ? 1 : field) - bias - 63;
}

} // namespace quibel::rechenweg
