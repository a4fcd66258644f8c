#pragma once

// The number types money can be counted in, side by side, and what a rule written once over
// them may use of each.
#include <quibel/amount.hpp>
#include <quibel/cent.hpp>
#include <quibel/decimal_expansion.hpp>
#include <quibel/float.hpp>

#include <concepts>
#include <string_view>

namespace quibel {

// How a number type is called where the types stand side by side; empty for any other type.
template <class Money>
inline constexpr std::string_view money_name{};
template <>
inline constexpr std::string_view money_name<Amount> = "80 Bit";
template <>
inline constexpr std::string_view money_name<Binary64> = "64 Bit";
template <>
inline constexpr std::string_view money_name<Binary32> = "32 Bit";
template <>
inline constexpr std::string_view money_name<Cent> = "Cent";

// Zero by default construction, constants from decimal text at compile time, sums, differences,
// negation, the six comparisons and the exact value.
template <class Money>
concept MoneyType =
    std::semiregular<Money> && !money_name<Money>.empty() && requires(Money a, Money b) {
    { Money::from_decimal("0.09") } -> std::same_as<Money>;
    { a + b } -> std::same_as<Money>;
    { a - b } -> std::same_as<Money>;
    { -a } -> std::same_as<Money>;
    { a == b } -> std::same_as<bool>;
    { a != b } -> std::same_as<bool>;
    { a < b } -> std::same_as<bool>;
    { a <= b } -> std::same_as<bool>;
    { a > b } -> std::same_as<bool>;
    { a >= b } -> std::same_as<bool>;
    { a.exact_decimal() } -> std::same_as<DecimalExpansion>;
    { a.bits() } -> std::same_as<typename Money::Storage>;
};

static_assert(MoneyType<Amount> && MoneyType<Binary64> && MoneyType<Binary32> && MoneyType<Cent>);

} // namespace quibel
