#pragma once

// Whole cents as an integer, with the floating-point types' interface: sums and differences are
// exact, and a constant is the nearest whole number of cents ("0.09" is 9, "0.001" is 0).
#include <quibel/decimal_expansion.hpp>
#include <quibel/detail/decimal_text.hpp>

#include <compare>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace quibel {
namespace detail {

// The nearest whole number of cents, ties to even; nothing for malformed text or beyond int64.
constexpr std::optional<std::int64_t> decimal_to_cents(std::string_view text) {
    const std::optional<DecimalText> parsed = split_decimal_text(text);
    if (!parsed) {
        return std::nullopt;
    }
    constexpr std::uint64_t limit = std::numeric_limits<std::int64_t>::max();
    std::uint64_t cents = 0;
    const auto append = [&cents](char digit) {
        const auto value = static_cast<std::uint64_t>(digit - '0');
        if (cents > (limit - value) / 10) {
            return false;
        }
        cents = cents * 10 + value;
        return true;
    };
    const std::string_view fraction = parsed->fraction;
    for (const char c : parsed->whole) {
        if (!append(c)) {
            return std::nullopt;
        }
    }
    for (std::size_t place = 0; place < 2; ++place) {
        if (!append(place < fraction.size() ? fraction[place] : '0')) {
            return std::nullopt;
        }
    }
    // What lies below the cent: its first digit against 5, then whether any other is nonzero.
    const char first_below = fraction.size() > 2 ? fraction[2] : '0';
    const bool beyond = fraction.size() > 3 && fraction.find_first_not_of('0', 3) != fraction.npos;
    const bool up = first_below > '5' || (first_below == '5' && (beyond || cents % 2 != 0));
    if (up && cents == limit) {
        return std::nullopt;
    }
    const auto magnitude = static_cast<std::int64_t>(cents + (up ? 1 : 0));
    return parsed->negative ? -magnitude : magnitude;
}

} // namespace detail

class Cent {
public:
    using Storage = std::int64_t;

    constexpr Cent() = default; // 0
    explicit constexpr Cent(std::int32_t whole)
        : cents_(std::int64_t{whole} * 100) {}
    // The nearest whole number of cents (ties to even) of "1.80", "-0.2", "7": the grammar of
    // Float::from_decimal. Anything else, and more than int64's cents, fail to compile.
    static consteval Cent from_decimal(std::string_view text) {
        const std::optional<std::int64_t> cents = detail::decimal_to_cents(text);
        if (!cents) {
            throw std::invalid_argument("not a decimal number of at most int64 cents");
        }
        return from_bits(*cents);
    }
    static constexpr Cent from_bits(Storage cents) {
        Cent value;
        value.cents_ = cents;
        return value;
    }
    constexpr Storage bits() const { return cents_; }

    constexpr bool is_finite() const { return true; }
    DecimalExpansion exact_decimal() const;

    // The neighbours are a cent away.
    constexpr Cent next_up() const { return from_bits(cents_ + 1); }
    constexpr Cent next_down() const { return from_bits(cents_ - 1); }
    constexpr Cent ulp() const { return from_bits(1); }

    friend constexpr Cent operator+(Cent a, Cent b) { return from_bits(a.cents_ + b.cents_); }
    friend constexpr Cent operator-(Cent a, Cent b) { return from_bits(a.cents_ - b.cents_); }
    constexpr Cent operator-() const { return from_bits(-cents_); }
    constexpr Cent& operator+=(Cent other) { return *this = *this + other; }
    constexpr Cent& operator-=(Cent other) { return *this = *this - other; }

    friend constexpr bool operator==(Cent, Cent) = default;
    friend constexpr std::strong_ordering operator<=>(Cent, Cent) = default;

private:
    Storage cents_ = 0;
};

} // namespace quibel
