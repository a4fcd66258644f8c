#pragma once

#include <cstddef>
#include <optional>

namespace quibel::web {

// The trail row whose table row (#rechenweg's, after its header row) has the focus, if one has.
std::optional<std::size_t> focused_row();

// The keys in the table's scrolled box (#rechenweg_rows) move the focus from row to row: the
// arrows one row down or up (from no focused row: to the first or the last), Home and End to the
// first and the last.
void move_focus_by_keys();

} // namespace quibel::web
