#pragma once

// The four number types the Vergleich runs the machine in, in the order it shows them.
#include <quibel/money.hpp>

#include <array>
#include <cstddef>
#include <string_view>

namespace quibel::rechenweg {

enum class NumberType : std::size_t { bit80, bit64, bit32, cent };
inline constexpr std::size_t number_type_count = 4;
inline constexpr std::array<NumberType, number_type_count> number_types{
    NumberType::bit80, NumberType::bit64, NumberType::bit32, NumberType::cent};
// The floating-point types, each compared with whole cents.
inline constexpr std::array<NumberType, 3> float_types{NumberType::bit80, NumberType::bit64,
                                                       NumberType::bit32};

// "80 Bit (…)", "64 Bit (…)", "32 Bit (…)", "Cent (…)": the type's name and where a class meets it.
std::string_view caption(NumberType);
// "80 Bit", "64 Bit", "32 Bit", "Cent": the name alone, as a table's heading names the type.
std::string_view short_name(NumberType);

// Calls f with a value of the number type (Amount, Binary64, Binary32, Cent), so that code
// written once over the types runs for the one chosen at run time.
template <typename F>
decltype(auto) with_money_type(NumberType type, F&& f) {
    switch (type) {
    case NumberType::bit64:
        return f(Binary64{});
    case NumberType::bit32:
        return f(Binary32{});
    case NumberType::cent:
        return f(Cent{});
    case NumberType::bit80:
        break;
    }
    return f(Amount{});
}

} // namespace quibel::rechenweg
