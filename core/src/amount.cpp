/*
 * Writes a finite Amount as its exact decimal digits, without rounding. The value is a whole
 * significand times a power of two. A power of zero or more gives a whole number; a negative one
 * splits the significand into integer bits and fraction bits, and big-integer arithmetic turns the
 * fraction into digits.
 */
#include <quibel/amount.hpp>
#include <quibel/detail/big_unsigned.hpp>

#include <stdexcept>
#include <string>

namespace quibel {
namespace {

// value = significand * 2^binary_exponent
constexpr std::int32_t binary_exponent(const detail::Unpacked& value) {
    // The 63 makes the significand a whole number: for 1.0 the exponent equals the bias, and 2^63
    // * 2^-63 is 1.
    return value.exponent - detail::exponent_bias - 63;
}

// The digits of fraction / 2^bits: the same as fraction * 5^bits / 10^bits, so exactly `bits`
// decimal places, written without the trailing zeros.
std::string binary_fraction_digits(std::uint64_t fraction, std::int32_t bits) {
    if (fraction == 0) {
        return {};
    }
    detail::BigUnsigned scaled{fraction};
    scaled.multiply_by_power(5, bits);
    const std::string digits = scaled.decimal_digits();
    // As fraction < 2^bits, the product is below 10^bits and the subtraction cannot wrap. 1/2^4
    // gives 625, padded to "0625".
    std::string padded(static_cast<std::size_t>(bits) - digits.size(), '0');
    padded += digits;
    padded.erase(padded.find_last_not_of('0') + 1);
    return padded;
}

} // namespace

DecimalExpansion Amount::exact_decimal() const {
    if (!is_finite()) {
        throw std::domain_error("exact_decimal of an infinity, a NaN or an unsupported pattern");
    }
    const detail::Unpacked value = detail::unpack_finite(bits_);
    DecimalExpansion expansion;
    // A negative zero is written without its sign.
    expansion.negative = value.negative && value.significand != 0;
    const std::int32_t exponent = binary_exponent(value);
    if (exponent >= 0) {
        detail::BigUnsigned whole{value.significand};
        whole.shift_left(exponent);
        expansion.integer_digits = whole.decimal_digits();
        return expansion;
    }
    const std::int32_t fraction_bits = -exponent;
    // Shifting a 64-bit value by 64 or more is undefined; from there on the value is below 1 and
    // all of it is fraction.
    const std::uint64_t whole = fraction_bits >= 64 ? 0 : value.significand >> fraction_bits;
    const std::uint64_t fraction =
        fraction_bits >= 64 ? value.significand
                            : value.significand & ((std::uint64_t{1} << fraction_bits) - 1);
    expansion.integer_digits = detail::BigUnsigned{whole}.decimal_digits();
    expansion.fraction_digits = binary_fraction_digits(fraction, fraction_bits);
    return expansion;
}

} // namespace quibel
