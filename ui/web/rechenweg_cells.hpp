#pragma once

// The Rechenweg's parts as the page's markup: each part's style a class or <mark>, each gap of a
// digit group a margin, so that a cell's text stays exactly its copied field.
#include <quibel/rechenweg.hpp>
#include <quibel/rechenweg/presentation.hpp>

#include <cstddef>
#include <string>

namespace quibel::web {

// Every row of the table is this tall (CSS pixels), its header row too: the table places the rows
// by their index alone.
inline constexpr int trail_row_height = 20;

void append_parts(std::string& html, const rechenweg::Parts& parts);

// One <tr> of the table for trail row index, `selected` the row chosen.
void append_row(std::string& html, const rechenweg::Row& row, std::size_t index, bool selected);

} // namespace quibel::web
