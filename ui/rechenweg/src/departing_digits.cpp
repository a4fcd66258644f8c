#include "departing_digits.hpp"

#include <algorithm>
#include <cstdint>

namespace quibel::rechenweg {

std::size_t departs_at(const std::string& text, const Decimal& value, const Decimal& ideal) {
    const auto place = (value - ideal).leading_place();
    if (!place) {
        return std::string::npos;
    }
    const bool opposite = value.is_negative() != ideal.is_negative() && !ideal.is_zero();
    const std::size_t point = std::min(text.find('.'), text.size());
    std::size_t last_digit = std::string::npos;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') {
            continue;
        }
        // The digit's place: 10^0 just before the point, 10^-1 just after it.
        const auto at =
            static_cast<std::int32_t>(point) - static_cast<std::int32_t>(i) - (i < point ? 1 : 0);
        if (opposite || at <= *place) {
            return i;
        }
        last_digit = i;
    }
    // A value written with fewer places than its difference (2 against 1.999): its last digit.
    return last_digit;
}

} // namespace quibel::rechenweg
