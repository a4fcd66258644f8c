#pragma once

// The nearest x87 extended value of a decimal text, at run time (Amount::from_decimal is its
// compile-time face).
#include <quibel/detail/decimal_to_float.hpp>

namespace quibel::detail {

constexpr std::optional<Bits> decimal_to_extended(std::string_view text) {
    return decimal_to_float<x87_extended>(text);
}

} // namespace quibel::detail
