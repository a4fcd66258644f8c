#pragma once

#include <cstdint>
#include <string>

namespace quibel {

// The exact value in decimal: integer_digits has no leading zeros ("0" below one),
// fraction_digits no trailing zeros (empty for an integer). Zero of either sign is not negative.
struct DecimalExpansion {
    bool negative = false;
    std::string integer_digits = "0";
    std::string fraction_digits;
    friend bool operator==(const DecimalExpansion&, const DecimalExpansion&) = default;
};

namespace detail {

// significand * 2^binary_exponent, exactly: a denormal gives thousands of digits.
DecimalExpansion binary_expansion(bool negative, std::int32_t binary_exponent,
                                  std::uint64_t significand);

} // namespace detail
} // namespace quibel
