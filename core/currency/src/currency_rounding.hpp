#pragma once

#include <quibel/amount.hpp>

#include <string>

namespace quibel::detail {

// A magnitude as the amount text writes it.
struct RoundedMagnitude {
    std::string integer_digits = "0"; // no leading zeros, "0" below one
    std::string cents = "00";         // exactly two digits
    bool is_zero() const { return integer_digits == "0" && cents == "00"; }
    friend bool operator==(const RoundedMagnitude&, const RoundedMagnitude&) = default;
};

// The magnitude of `exact` rounded to two decimals and to at most seven significant digits, a
// first dropped digit of 5 or more rounding up. The sign is ignored.
RoundedMagnitude round_for_text(const DecimalExpansion& exact);

} // namespace quibel::detail
