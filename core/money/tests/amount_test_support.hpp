/*
 * Lets a failing gtest assertion show an Amount as its raw bits and its exact decimal value, and
 * carries bit patterns to and from the machine's own long double. The PrintTo overloads sit in the
 * namespace of the types they print because gtest finds them by argument-dependent lookup. The
 * Amount printer writes the bits first, so a value without a decimal expansion can still be
 * identified. The two conversions are inverse byte copies, so no arithmetic or rounding touches
 * the pattern.
 */
#pragma once

// Test helpers for Amount: a readable gtest printer and the bridge to hardware long double.
#include <quibel/amount.hpp>

#include <cstdint>
#include <cstring>
#include <iomanip>
#include <limits>
#include <ostream>

namespace quibel {

inline void PrintTo(const Bits& bits, std::ostream* os) {
    // std::hex and std::uppercase stay on a stream once set, so the caller's flags are put back
    // afterwards; std::setw lasts for one field and is given twice.
    const std::ios_base::fmtflags flags = os->flags();
    *os << std::hex << std::uppercase << std::setfill('0') << std::setw(4) << bits.sign_exponent
        << ':' << std::setw(16) << bits.significand;
    os->flags(flags);
}

// "3FFC:CCCCCCCCCCCCCCCD (0.2000000000000000000027105054312137610850...)"; a long run of
// leading zeros is counted rather than written: "0.(4950 zeros)3645199531...".
inline void PrintTo(const Amount& amount, std::ostream* os) {
    PrintTo(amount.bits(), os);
    // exact_decimal() throws for these values, so the printer has to leave before it asks for
    // digits.
    if (!amount.is_finite()) {
        *os << " (not finite)";
        return;
    }
    constexpr std::size_t shown_digits = 40;
    constexpr std::size_t counted_zeros = 8;
    const DecimalExpansion exact = amount.exact_decimal();
    *os << " (" << (exact.negative ? "-" : "") << exact.integer_digits;
    if (!exact.fraction_digits.empty()) {
        // The digits carry no trailing zeros, so a non-empty fraction holds a nonzero digit and
        // the search cannot come back with npos.
        std::size_t start = exact.fraction_digits.find_first_not_of('0');
        *os << '.';
        if (start > counted_zeros) {
            *os << '(' << start << " zeros)";
        } else {
            start = 0;
        }
        *os << exact.fraction_digits.substr(start, shown_digits)
            << (exact.fraction_digits.size() - start > shown_digits ? "..." : "");
    }
    *os << ')';
}

} // namespace quibel

namespace quibel::test {

inline constexpr bool hardware_is_x87 = std::numeric_limits<long double>::digits == 64;

// Meaningful only where hardware_is_x87 (little-endian x86, 10 significant bytes).
inline long double to_hardware(Bits bits) {
    // At least 10 bytes, so that the copy to offset 8 stays inside the array even where long
    // double has 8 bytes; the zeros fill its padding.
    unsigned char bytes[sizeof(long double) < 10 ? 10 : sizeof(long double)]{};
    std::memcpy(bytes, &bits.significand, sizeof bits.significand);
    std::memcpy(bytes + 8, &bits.sign_exponent, sizeof bits.sign_exponent);
    long double value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

inline Bits from_hardware(long double value) {
    unsigned char bytes[sizeof(long double) < 10 ? 10 : sizeof(long double)]{};
    std::memcpy(bytes, &value, sizeof value);
    Bits bits;
    std::memcpy(&bits.significand, bytes, sizeof bits.significand);
    std::memcpy(&bits.sign_exponent, bytes + 8, sizeof bits.sign_exponent);
    return bits;
}

} // namespace quibel::test
