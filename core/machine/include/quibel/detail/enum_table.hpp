#pragma once

#include <array>
#include <cstddef>

namespace quibel::detail {

// A table whose rows follow an enum, one row per enumerator in its order, so that an enumerator
// is its own row's index: checked where the table is made, in a static_assert, so that a row
// missing, added or out of order fails to compile.
template <typename Row, std::size_t size, typename Enum>
constexpr bool rows_follow_the_enum(const std::array<Row, size>& rows, Enum Row::*key) {
    for (std::size_t i = 0; i < size; ++i) {
        if (static_cast<std::size_t>(rows[i].*key) != i) {
            return false;
        }
    }
    return true;
}

} // namespace quibel::detail
