#pragma once

// The trail's rows as the table's markup: each cell's text is exactly its copied field; digits
// are grouped in threes and departing digits marked by the markup alone.
#include <quibel/rechenweg.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace quibel::web {

// Every row of the table is this tall (CSS pixels), its header row too: the table places the rows
// by their index alone.
inline constexpr int trail_row_height = 20;

// The index in wert (a decimal text, "-0.0999…") of its first digit that differs from the
// expansion of the decimal ideal dezimal ("-0.10") that agrees with it longest: a value just
// below the ideal is read against its other expansion (1.90 as 1.8999…), so 1.8999…97 departs at
// its 7, not at its first 8. npos where no digit departs.
std::size_t departs_at(std::string_view wert, std::string_view dezimal);

// A value's text, its digits in groups of three from the point (a gap the markup makes, no
// character), those from marked_from on in <mark>.
void append_digits(std::string& html, std::string_view value,
                   std::size_t marked_from = std::string_view::npos);

// One <tr> of the table for trail row index, `selected` the row chosen.
void append_row(std::string& html, const rechenweg::Row& row, std::size_t index, bool selected);

} // namespace quibel::web
