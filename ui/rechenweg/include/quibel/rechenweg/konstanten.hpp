#pragma once

// The machine's decimal constants as each floating-point type holds them: the nearest value in
// 80, 64 and 32 bits, every digit, from where it departs from the decimal number marked. It shows
// why two types fail on the same sales and a third on others: each constant is rounded up or
// down, and each type rounds its own way.
#include <quibel/detail/machine_tables.hpp>
#include <quibel/rechenweg/number_types.hpp>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace quibel::rechenweg {

enum class KonstantenColumn : std::size_t { konstante, bit80, bit64, bit32 };
inline constexpr std::size_t konstanten_column_count = 4;

// "Konstante", "80 Bit", "64 Bit", "32 Bit".
std::string_view header(KonstantenColumn);

struct KonstanteCell {
    std::string text;
    // Byte offset in text of the first digit that departs from the decimal number; npos where
    // the type holds it exactly (always for the Konstante column).
    std::size_t departs_at = std::string::npos;
};

// The fares of zones A to E, the coins 2 €, 1 €, 0,50 €, 0,20 €, 0,10 €, the 0,10 € coin's
// threshold 0.09 and the fare test's tolerance 0.001, as the machine's tables hold them.
inline constexpr std::size_t konstanten_count = 12;
static_assert(konstanten_count == detail::constant_count);
using KonstantenRow = std::array<KonstanteCell, konstanten_column_count>;
std::array<KonstantenRow, konstanten_count> konstanten();

// The header line, then one line per constant; '\t' between fields.
std::string konstanten_copied_text(std::string_view line_end);

} // namespace quibel::rechenweg
