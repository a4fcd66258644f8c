#pragma once

// The grammar of a decimal constant, read once for every number type: an optional '-' or '+', one
// or more digits, then optionally '.' and one or more digits.
#include <optional>
#include <string_view>

namespace quibel::detail {

struct DecimalText {
    bool negative = false;
    std::string_view whole;    // the digits before the point
    std::string_view fraction; // the digits after it, possibly none
};

constexpr bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

constexpr bool all_digits(std::string_view part) {
    for (const char c : part) {
        if (!is_digit(c)) {
            return false;
        }
    }
    return !part.empty();
}

constexpr std::optional<DecimalText> split_decimal_text(std::string_view text) {
    DecimalText parsed;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        parsed.negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const std::size_t point = text.find('.');
    parsed.whole = text.substr(0, point);
    if (point != std::string_view::npos) {
        parsed.fraction = text.substr(point + 1);
    }
    if (!all_digits(parsed.whole) ||
        (point != std::string_view::npos && !all_digits(parsed.fraction))) {
        return std::nullopt;
    }
    return parsed;
}

} // namespace quibel::detail
