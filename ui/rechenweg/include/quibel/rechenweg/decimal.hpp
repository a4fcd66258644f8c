#pragma once

#include <quibel/amount.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quibel::rechenweg {

// An exact decimal number of any length: what a person gets computing with the same numbers on
// paper, and the exact differences between that and the machine's binary values. Only the few
// operations the trail needs; every one exact.
class Decimal {
public:
    Decimal() = default; // 0
    static Decimal from(const DecimalExpansion&);
    static Decimal from(std::int64_t whole);
    // units * 10^-places: from_scaled(-130, 2) is -1.3.
    static Decimal from_scaled(std::int64_t units, std::int32_t places);
    // "-1.30", "0.001", "7": an optional '-', digits, optionally '.' and digits; nothing else.
    static std::optional<Decimal> parse(std::string_view text);

    Decimal operator-() const;
    friend Decimal operator+(const Decimal&, const Decimal&);
    friend Decimal operator-(const Decimal& a, const Decimal& b) { return a + -b; }
    friend bool operator==(const Decimal&, const Decimal&) = default;

    // This times 2^exponent, exactly (a negative exponent adds decimal places).
    Decimal times_power_of_two(std::int32_t exponent) const;
    // To the nearest multiple of 10^-places, a half away from zero.
    Decimal rounded(std::int32_t places) const;

    bool is_zero() const { return digits_.empty(); }
    bool is_negative() const { return negative_; }

    // '-' before a nonzero value, the integer digits ("0" below one), then point and the
    // fraction's digits, at least min_places of them (zeros added), none beyond the last nonzero.
    std::string text(std::size_t min_places = 0, char point = '.') const;

    // The digit at 10^position of the magnitude (0 outside its digits).
    int digit_at(std::int32_t position) const;
    // The place of the magnitude's leading digit: 0 for 1 to 9.99…, -1 for 0.1 to 0.99…; nothing
    // for zero.
    std::optional<std::int32_t> leading_place() const;

private:
    void normalise();

    bool negative_ = false;
    // The magnitude's digits, most significant first, with neither leading zeros nor trailing
    // zeros after the point; empty for zero. value = digits * 10^-scale.
    std::string digits_;
    std::int32_t scale_ = 0;
};

} // namespace quibel::rechenweg
