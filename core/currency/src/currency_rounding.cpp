#include "currency_rounding.hpp"

#include <algorithm>
#include <cstddef>
#include <string>

namespace quibel::detail {

namespace {

constexpr std::size_t decimals = 2;
constexpr std::size_t significant_digits = 7;

// Adds one to the last digit, carrying; a carry out of the first digit prepends a 1.
void increment(std::string& digits) {
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
        if (*digit != '9') {
            ++*digit;
            return;
        }
        *digit = '0';
    }
    digits.insert(digits.begin(), '1');
}

} // namespace

RoundedMagnitude round_for_text(const DecimalExpansion& exact) {
    const std::size_t scale = exact.integer_digits.size() + decimals; // digits down to the cents
    // Only the first dropped digit decides (half-up), so the rest of the fraction is never needed;
    // a money-sized prefix then also stays in the string's small buffer.
    std::string digits = exact.integer_digits;
    digits.append(exact.fraction_digits, 0, decimals + 1);
    const std::size_t first_significant = digits.find_first_not_of('0');
    const std::size_t kept = first_significant == std::string::npos
                                 ? scale
                                 : std::min(scale, first_significant + significant_digits);
    if (digits.size() <= kept) {
        digits.resize(kept + 1, '0');
    }
    const bool round_up = digits[kept] >= '5';
    digits.resize(kept);
    if (round_up) {
        increment(digits);
    }
    // Anchored at the end, so a carry that adds a digit in front lands in the integer part.
    digits.append(scale - kept, '0');

    RoundedMagnitude rounded;
    rounded.cents = digits.substr(digits.size() - decimals);
    digits.resize(digits.size() - decimals);
    const std::size_t leading = std::min(digits.find_first_not_of('0'), digits.size());
    if (leading < digits.size()) {
        rounded.integer_digits = digits.substr(leading);
    }
    return rounded;
}

} // namespace quibel::detail
