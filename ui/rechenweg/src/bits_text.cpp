/*
 * Takes apart the sign-and-exponent word and the significand of an 80-bit value and writes them as
 * hex or binary text. Both notations go through digits_of, and ulp_exponent reads the same
 * exponent field as a number.
 */
#include "bits_text.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

namespace quibel::rechenweg {
namespace {

// The last digits of value in base 2^bits_per_digit (2 or 16), leading zeros included.
std::string digits_of(std::uint64_t value, int digits, int bits_per_digit) {
    constexpr char digit_chars[] = "0123456789ABCDEF";
    const std::uint64_t mask = (std::uint64_t{1} << bits_per_digit) - 1;
    std::string out(static_cast<std::size_t>(digits), '0');
    // Filled from the last digit back; bits of value above the asked digits are dropped.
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

} // namespace

std::string bits_text(Bits b) {
    return hex(b.sign_exponent, 4) + ' ' + hex(b.significand, 16);
}

BitFields bit_fields(Bits b) {
    return {binary(b.sign_exponent >> 15, 1), binary(b.sign_exponent & 0x7FFF, 15),
            binary(b.significand, 64)};
}

std::int32_t ulp_exponent(Bits b) {
    constexpr std::int32_t bias = 16383;
    const std::int32_t field = b.sign_exponent & 0x7FFF;
    // An exponent field of 0 counts as 1, as for x87 subnormals. For 4000 D333333333333333 it
    // gives 16384 - 16383 - 63 = -62.
    return (field == 0 ? 1 : field) - bias - 63;
}

} // namespace quibel::rechenweg
