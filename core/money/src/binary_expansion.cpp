#include <quibel/decimal_expansion.hpp>
#include <quibel/detail/big_unsigned.hpp>

#include <array>
#include <bit>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace quibel {
namespace {

// std::to_chars: no locale, no allocation.
std::string integer_digits(std::uint64_t value) {
    std::array<char, 20> digits{}; // 2^64 - 1 has twenty
    char* const end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    return {digits.data(), end};
}

// Fractions up to this many bits (every money value: 0.2 has 66 in 80 bits, a residue like
// 7 * 2^-67 has 67) are written from a fixed-point fraction in 32-bit limbs; longer ones by big
// integers.
constexpr std::int32_t fixed_point_bits = 128;
constexpr std::int32_t chunk_digits = 8;
constexpr std::uint32_t chunk_scale = 100'000'000; // 10^chunk_digits

// The fraction's value is limbs / 2^128, least significant limb first. 32-bit limbs keep every
// product in a uint64 without a 128-bit integer type, which not every compiler has.
using FixedPointFraction = std::array<std::uint32_t, fixed_point_bits / 32>;

// Multiplies by 10^8 and takes out what rose above the binary point: the next eight digits.
std::uint32_t take_next_chunk(FixedPointFraction& fraction) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : fraction) {
        const std::uint64_t product = std::uint64_t{limb} * chunk_scale + carry;
        limb = static_cast<std::uint32_t>(product);
        carry = product >> 32;
    }
    return static_cast<std::uint32_t>(carry);
}

constexpr std::array<char, 200> digit_pairs = [] {
    std::array<char, 200> pairs{};
    for (std::size_t i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// Writes the eight digits of a chunk, leading zeros included, the same way: y / 2^57 with
// y = chunk * ceil(2^57 / 10^8) exceeds chunk / 10^8 by less than 10^8 / 2^57 < 10^-8, so its
// first eight digits are the chunk's; each multiplication by 100 lifts two above bit 57. No step
// waits for a division, and y < 2^57 leaves room for the factor 100.
void write_chunk(std::uint32_t chunk, char* out) {
    constexpr std::int32_t point = 57;
    constexpr std::uint64_t below_point = (std::uint64_t{1} << point) - 1;
    constexpr std::uint64_t scale = (std::uint64_t{1} << point) / chunk_scale + 1;
    std::uint64_t y = chunk * scale;
    for (std::int32_t i = 0; i < chunk_digits; i += 2) {
        y *= 100;
        const std::size_t pair = 2 * static_cast<std::size_t>(y >> point);
        std::memcpy(out + i, &digit_pairs[pair], 2);
        y &= below_point;
    }
}

// The digits of odd / 2^width, for width <= fixed_point_bits.
std::string short_fraction_digits(std::uint64_t odd, std::int32_t width) {
    // Aligned to the top of the 128 bits; odd has no more than width bits, so nothing is lost.
    const std::int32_t shift = fixed_point_bits - width;
    const std::uint64_t high = shift >= 64  ? odd << (shift - 64)
                               : shift == 0 ? 0
                                            : odd >> (64 - shift);
    const std::uint64_t low = shift >= 64 ? 0 : odd << shift;
    FixedPointFraction fraction{
        static_cast<std::uint32_t>(low), static_cast<std::uint32_t>(low >> 32),
        static_cast<std::uint32_t>(high), static_cast<std::uint32_t>(high >> 32)};
    // Whole chunks; the fraction is zero after the width-th digit, so the last chunk's tail is
    // zeros and is cut off.
    std::array<char, (fixed_point_bits + chunk_digits - 1) / chunk_digits * chunk_digits> digits;
    for (std::int32_t start = 0; start < width; start += chunk_digits) {
        write_chunk(take_next_chunk(fraction), digits.data() + start);
    }
    return {digits.data(), static_cast<std::size_t>(width)};
}

// The digits of odd / 2^width: the same as odd * 5^width / 10^width, so that many decimal places.
std::string long_fraction_digits(std::uint64_t odd, std::int32_t width) {
    detail::BigUnsigned scaled{odd};
    scaled.multiply_by_power(5, width);
    const std::string digits = scaled.decimal_digits();
    std::string padded(static_cast<std::size_t>(width) - digits.size(), '0');
    padded += digits;
    return padded;
}

// The digits of fraction / 2^bits. Written as odd / 2^width, the value has exactly width decimal
// places and the last one is a 5: no trailing zeros to trim, and the length is known up front.
std::string fraction_digits(std::uint64_t fraction, std::int32_t bits) {
    if (fraction == 0) {
        return {};
    }
    const std::int32_t trailing_zeros = std::countr_zero(fraction);
    const std::uint64_t odd = fraction >> trailing_zeros;
    const std::int32_t width = bits - trailing_zeros;
    return width <= fixed_point_bits ? short_fraction_digits(odd, width)
                                     : long_fraction_digits(odd, width);
}

} // namespace

DecimalExpansion detail::binary_expansion(bool negative, std::int32_t exponent,
                                          std::uint64_t significand) {
    DecimalExpansion expansion;
    expansion.negative = negative && significand != 0;
    if (exponent > 0) {
        // At least 2^64: only normal values are this large.
        detail::BigUnsigned whole{significand};
        whole.shift_left(exponent);
        expansion.integer_digits = whole.decimal_digits();
        return expansion;
    }
    const std::int32_t fraction_bits = -exponent;
    const std::uint64_t whole = fraction_bits >= 64 ? 0 : significand >> fraction_bits;
    const std::uint64_t fraction =
        fraction_bits >= 64 ? significand : significand & ((std::uint64_t{1} << fraction_bits) - 1);
    if (whole != 0) {
        expansion.integer_digits = integer_digits(whole);
    }
    expansion.fraction_digits = fraction_digits(fraction, fraction_bits);
    return expansion;
}

} // namespace quibel
