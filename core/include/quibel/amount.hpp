#pragma once

// PUBLIC INTERFACE DRAFT: the Amount helper owns this file and fills in the definitions.
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace quibel {

// As x87 stores it: sign in bit 15 of sign_exponent; zero is {0, 0}; nonzero values have bit 63 set.
struct Bits {
    std::uint16_t sign_exponent = 0;
    std::uint64_t significand = 0;
    friend constexpr bool operator==(const Bits&, const Bits&) = default;
};

// The exact value in decimal: integer_digits has no leading zeros ("0" below one),
// fraction_digits no trailing zeros (empty for an integer).
struct DecimalExpansion {
    bool negative = false;
    std::string integer_digits = "0";
    std::string fraction_digits;
    friend bool operator==(const DecimalExpansion&, const DecimalExpansion&) = default;
};

// 80-bit x87 extended binary floating point in software, round-to-nearest-even.
class Amount {
public:
    constexpr Amount() = default;
    explicit constexpr Amount(std::int32_t whole);
    static consteval Amount from_decimal(std::string_view text);
    static constexpr Amount from_bits(Bits bits);
    constexpr Bits bits() const { return bits_; }

    DecimalExpansion exact_decimal() const;

    friend constexpr Amount operator+(Amount, Amount);
    friend constexpr Amount operator-(Amount, Amount);
    constexpr Amount operator-() const;
    constexpr Amount& operator+=(Amount other) { return *this = *this + other; }
    constexpr Amount& operator-=(Amount other) { return *this = *this - other; }

    friend constexpr bool operator==(Amount, Amount);
    friend constexpr std::partial_ordering operator<=>(Amount, Amount);

private:
    Bits bits_{};
};

} // namespace quibel
