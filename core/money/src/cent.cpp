/*
 * Splits a count of cents into sign, whole part and at most two decimals by integer division, so
 * the text is exact; zero gives "0" with no sign and no fraction.
 */
#include <quibel/cent.hpp>

#include <array>
#include <charconv>
#include <cstdint>

namespace quibel {

DecimalExpansion Cent::exact_decimal() const {
    // The magnitude as unsigned, so that the lowest int64 has one too.
    const std::uint64_t magnitude =
        cents_ < 0 ? 0 - static_cast<std::uint64_t>(cents_) : static_cast<std::uint64_t>(cents_);
    std::array<char, 20> digits{}; // 2^63 has nineteen
    char* const end =
        std::to_chars(digits.data(), digits.data() + digits.size(), magnitude / 100).ptr;
    const auto below_one = static_cast<char>(magnitude % 100);
    DecimalExpansion expansion{cents_ < 0, {digits.data(), end}, {}};
    if (below_one != 0) {
        expansion.fraction_digits.push_back(static_cast<char>('0' + below_one / 10));
        // A last digit of zero is dropped: 150 cents leave 50, written "5", while 105 leave 5,
        // written "05".
        if (below_one % 10 != 0) {
            expansion.fraction_digits.push_back(static_cast<char>('0' + below_one % 10));
        }
    }
    return expansion;
}

} // namespace quibel
